#pragma once

// Text between the core's UTF-16, UTF-8 and this system's native paths, one implementation per
// system (linux/SystemText.cpp, windows/SystemText.cpp). Every failure raises cli::Failure.

#include <string>

namespace cli {

// A core path as the native path people read, in UTF-8.
std::string NativeText(const std::u16string& path);

// UTF-16 text as UTF-8, and back. CoreText fails on text that is not valid UTF-8.
std::string Utf8(const std::u16string& text);
std::u16string CoreText(const std::string& text);

} // namespace cli
