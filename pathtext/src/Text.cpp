/*
 * Implements the 1-based text primitives on top of 0-based std::u16string calls. Positions and
 * counts are checked first, so a bad argument becomes error 5 instead of wrapping round to a huge
 * unsigned index. Searches return 0 for "not found", which no real position can equal.
 */
#include "pathtext/Text.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "pathtext/RuntimeError.h"

namespace pathtext {

namespace {

long LengthOf(const Text& text) {
    return static_cast<long>(text.size());
}

std::size_t Index(long position) {
    return static_cast<std::size_t>(position - 1);
}

} // namespace

// Range check before the cast: 32767 passes, 32768 raises Overflow rather than turning negative.
std::int16_t ToInt16(long value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        RaiseOverflow();
    }
    return static_cast<std::int16_t>(value);
}

long SearchFrom(long start, const Text& text, const Text& what) {
    if (start < 1) {
        RaiseInvalidProcedureCall();
    }
    // An empty text ends here for every start, so even an empty what gives 0 in it.
    if (start > LengthOf(text)) {
        return 0;
    }
    const std::size_t found = text.find(what, Index(start));
    return found == Text::npos ? 0 : static_cast<long>(found) + 1;
}

long SearchBetween(long start, long last, const Text& text, const Text& what) {
    if (start < 1) {
        RaiseInvalidProcedureCall();
    }
    if (start > last || start > LengthOf(text)) {
        return 0;
    }
    // Search only the stretch in which an occurrence could start at or before last.
    const long end = std::min(LengthOf(text), last + LengthOf(what) - 1);
    // With start 3, last 5 and a two-character what, end is 6 in a long enough text: the stretch
    // covers positions 3 to 6, and a match can start at 5 at the latest.
    const long stretchLength = end - start + 1;
    const std::u16string_view stretch =
        std::u16string_view(text).substr(Index(start), static_cast<std::size_t>(stretchLength));
    const std::size_t found = stretch.find(what);
    // The index found counts from the stretch's beginning, so adding start gives a 1-based
    // position in the whole text.
    return found == std::u16string_view::npos ? 0 : start + static_cast<long>(found);
}

bool Contains(const Text& text, const Text& what) {
    return text.find(what) != Text::npos;
}

Text TakeFirst(const Text& text, long count) {
    if (count < 0) {
        RaiseInvalidProcedureCall();
    }
    // substr cuts a count beyond the end down to what is there.
    return text.substr(0, static_cast<std::size_t>(count));
}

Text TakeLast(const Text& text, long count) {
    if (count < 0) {
        RaiseInvalidProcedureCall();
    }
    const long length = LengthOf(text);
    // The length test comes first because a larger count would make the difference negative.
    return count >= length ? text : text.substr(static_cast<std::size_t>(length - count));
}

Text TakeFrom(const Text& text, long start) {
    if (start < 1) {
        RaiseInvalidProcedureCall();
    }
    return start > LengthOf(text) ? Text() : text.substr(Index(start));
}

Text TakeMiddle(const Text& text, long start, long count) {
    if (start < 1 || count < 0) {
        RaiseInvalidProcedureCall();
    }
    // Testing start first matters: substr throws std::out_of_range for an index beyond the text's
    // size.
    return start > LengthOf(text) ? Text()
                                  : text.substr(Index(start), static_cast<std::size_t>(count));
}

Text TrimTrailingSpaces(const Text& text) {
    const std::size_t last = text.find_last_not_of(u' ');
    return last == Text::npos ? Text() : text.substr(0, last + 1);
}

Text TrimSpaces(const Text& text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == Text::npos) {
        return Text();
    }
    // A character other than a space exists here, so the backward search cannot fail.
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

Text UpperCase(Text text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperChar);
    return text;
}

Text LowerCase(Text text) {
    std::transform(text.begin(), text.end(), text.begin(), LowerChar);
    return text;
}

} // namespace pathtext
