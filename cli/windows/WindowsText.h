#pragma once

#include <windows.h>

#include <string>

namespace cli {

// The system's text for a Win32 error code, in UTF-8, without the line break at its end.
std::string SystemText(DWORD code);

// UTF-16 to UTF-8 that fails (nothing) instead of replacing an unpaired surrogate.
bool StrictUtf8(const std::wstring& text, std::string& utf8);

} // namespace cli
