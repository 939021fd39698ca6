#pragma once

#include <string>

namespace gtkplatform {

enum class MessageIcon { None, Error, Warning, Question, Information };

// The icon that a message box style value asks for (16 stop, 32 question, 48 warning,
// 64 information; the button bits are ignored since every box has one OK button).
MessageIcon IconForStyle(int style) noexcept;

// Shows a modal message with one OK button until the user closes it. Texts are UTF-8.
void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon);

} // namespace gtkplatform
