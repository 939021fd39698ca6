#pragma once

// Texts of the legacy rules built from parts, for the pathtext tests and benchmarks (no test
// framework needed).

#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// The parts one after the other. (Used instead of "literal" + text, on which GCC 12 warns
// falsely with -Wrestrict.)
inline std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (const std::u16string_view part : parts) {
        text += part;
    }
    return text;
}

} // namespace test_support
