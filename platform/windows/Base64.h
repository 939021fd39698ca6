#pragma once

// Base64 (RFC 4648, with padding, in one line), for the licence that the elevated helper receives
// in its command line. Written here rather than taken from crypt32: crypt32 is not a known DLL, so
// importing it would let a DLL planted beside a copy of the program run with raised rights.

#include <optional>
#include <string>

namespace windowsplatform {

// bytes in Base64, in one line.
std::wstring Base64Text(const std::string& bytes);

// The bytes that text stands for, or nothing when it is not Base64 exactly as Base64Text writes
// it: no line breaks, spaces, missing or extra padding, or bits beyond the last byte, so that one
// licence has one text.
std::optional<std::string> BytesOfBase64(const std::wstring& text);

} // namespace windowsplatform
