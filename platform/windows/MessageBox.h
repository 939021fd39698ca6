#pragma once

#include <string>

#include "installer/Platform.h"

namespace windowsplatform {

// Shows text in a modal message box with one OK button until the user closes it.
void ShowMessage(const std::u16string& text, installer::MessageStyle style,
                 const std::u16string& caption);

} // namespace windowsplatform
