#pragma once

// Helpers shared by the pathtext tests: long texts with characters at chosen places, and the two
// run-time errors of the text operations (checked with test_support::Raises).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "Joined.h"
#include "Raised.h"
#include "pathtext/modLic.h"

namespace pathtext_test {

using Text = std::u16string;

// A text of length characters, all fill, with the given characters at their 1-based positions.
inline Text Placed(std::size_t length, char16_t fill,
                   std::initializer_list<std::pair<std::size_t, char16_t>> marks = {}) {
    Text text(length, fill);
    for (const auto& [position, character] : marks) {
        text.at(position - 1) = character;
    }
    return text;
}

using test_support::ExpectedError;
using test_support::Joined;
using test_support::Raises;

inline constexpr ExpectedError kInvalidCall{5, "Invalid procedure call or argument"};
inline constexpr ExpectedError kOverflow{6, "Overflow"};

} // namespace pathtext_test
