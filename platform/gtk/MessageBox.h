#pragma once

#include <string>

#include "installer/Platform.h"

namespace gtkplatform {

// Shows text in a modal message box with one OK button until the user closes it.
void ShowMessage(const std::u16string& text, installer::MessageStyle style,
                 const std::u16string& caption);

// Shows a modal warning with one OK button: the Open dialog's own answer to a name it refuses,
// as the Windows dialog gives it. Texts are UTF-8.
void ShowWarning(const std::string& text, const std::string& title);

enum class MessageIcon { None, Error, Warning };

// The icon that a message box style asks for: the stop icon is GTK's error icon.
MessageIcon IconForStyle(installer::MessageStyle style) noexcept;

} // namespace gtkplatform
