#pragma once

// A text of a record in the system's log, in a form that reads one way only: whatever a caller
// put into a licence's name or a folder's, the record's reader sees exactly which bytes they were
// and cannot take part of them for a line, a field or a word of the record itself.

#include <cstddef>
#include <string>
#include <string_view>

namespace installer {

// The most bytes of one text in a record: a caller's name of any length (a refusal quotes it) must
// not make a record the log cannot take in one message.
inline constexpr std::size_t kLongestRecordText = 1024;

// text made safe for a record, at most kLongestRecordText bytes:
//   - "\" is written "\\", so that every other "\" starts one of the forms below;
//   - a byte that is not part of valid UTF-8 is written "\xNN" (two uppercase hexadecimal digits);
//   - a control character (C0, DEL and C1), the line and paragraph separators (U+2028, U+2029) and
//     the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) are
//     written "\u{...}" with the code point in uppercase hexadecimal, such as "\u{A}" for a line
//     feed: none of them can break a line or turn the text around;
//   - each ASCII character of alsoEscaped is written "\u{...}" too (a log that gives some character
//     a meaning of its own);
//   - a longer result is cut after a whole character or escape and ends in "\[+N bytes]", N the
//     bytes of text left out; a text cut this way is never empty.
std::string SafeRecordText(std::string_view text, std::string_view alsoEscaped = {});

} // namespace installer
