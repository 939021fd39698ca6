#pragma once

// Helpers shared by the pathtext tests: long texts with characters at chosen places, and a check
// that a call raises one particular run-time error.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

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

// The parts one after the other. (Used instead of "literal" + text, on which GCC 12 warns
// falsely with -Wrestrict.)
inline Text Joined(std::initializer_list<std::u16string_view> parts) {
    Text text;
    for (const std::u16string_view part : parts) {
        text += part;
    }
    return text;
}

struct ExpectedError {
    int number;
    const char* description;
};

inline constexpr ExpectedError kInvalidCall{5, "Invalid procedure call or argument"};
inline constexpr ExpectedError kOverflow{6, "Overflow"};

template <typename Call>
testing::AssertionResult Raises(const ExpectedError& expected, Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const modLic::RuntimeError& error) {
        if (error.number() == expected.number &&
            error.what() == std::string(expected.description)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "raised error " << error.number() << " \"" << error.what() << "\"";
    }
    return testing::AssertionFailure() << "raised nothing";
}

} // namespace pathtext_test
