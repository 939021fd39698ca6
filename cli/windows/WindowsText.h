#pragma once

#include <windows.h>

#include <string>

namespace cli {

// UTF-16 to UTF-8 that fails (nothing) instead of replacing an unpaired surrogate.
bool StrictUtf8(const std::wstring& text, std::string& utf8);

} // namespace cli
