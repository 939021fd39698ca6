#pragma once

// Text between the core's UTF-16 and the UTF-8 of the command line and its output. The same on
// Windows (platform/windows/CommandLineText.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <optional>
#include <string>

namespace linuxplatform {

// A core path as the native path people read, in UTF-8.
std::string NativeText(const std::u16string& path);

// UTF-16 text as UTF-8, and UTF-8 as UTF-16: nothing for text that is not valid UTF-8 or holds
// a zero byte.
std::string Utf8(const std::u16string& text);
std::optional<std::u16string> CoreText(const std::string& text);

} // namespace linuxplatform
