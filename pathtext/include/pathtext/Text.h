#pragma once

// The text primitives that every utility is written with. Positions are 1-based; a position
// or count is taken at full width here, and the callers narrow it to 16 bits with ToInt16
// exactly where the legacy code held it in a 16-bit variable.

#include <cstdint>
#include <string>

namespace pathtext {

using Text = std::u16string;

// The value as a 16-bit signed integer; error 6 (Overflow) when it does not fit.
std::int16_t ToInt16(long value);

// Position of the first occurrence of what in text at or after start, 0 when there is none or
// start lies beyond the end. Error 5 when start is below 1.
long SearchFrom(long start, const Text& text, const Text& what);

// Like SearchFrom, but looks only at occurrences that start at or before last.
long SearchBetween(long start, long last, const Text& text, const Text& what);

bool Contains(const Text& text, const Text& what);

// The first or last count characters (the whole text when count reaches its length). Error 5
// for a negative count.
Text TakeFirst(const Text& text, long count);
Text TakeLast(const Text& text, long count);

// The characters from start to the end ("" beyond the end); error 5 when start is below 1.
Text TakeFrom(const Text& text, long start);
// At most count characters from start; error 5 when start is below 1 or count is negative.
Text TakeMiddle(const Text& text, long start, long count);

// Removes spaces (code 32 only, never tabs or line breaks).
Text TrimSpaces(const Text& text);
Text TrimTrailingSpaces(const Text& text);

// Case mapping one character to one character, independent of the process's locale.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);
Text UpperCase(Text text);
Text LowerCase(Text text);

} // namespace pathtext
