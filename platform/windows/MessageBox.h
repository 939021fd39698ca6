#pragma once

#include <string>

namespace windowsplatform {

// Shows text in a modal message box with one OK button, the stop icon when critical.
void ShowMessage(const std::wstring& text, const std::wstring& caption, bool critical);

} // namespace windowsplatform
