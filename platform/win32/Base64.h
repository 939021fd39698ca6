#pragma once

// Base64 with the system's codec (crypt32), for the licence that the elevated helper receives in
// its command line.

#include <optional>
#include <string>

namespace win32 {

// bytes in Base64, in one line.
std::wstring Base64Text(const std::string& bytes);

// The bytes that text stands for, or nothing when it is not Base64 exactly as Base64Text writes
// it: the system's decoder also takes line breaks, spaces and other forms, which are refused so
// that one licence has one text.
std::optional<std::string> BytesOfBase64(const std::wstring& text);

} // namespace win32
