#pragma once

// Turns a fuzzer's bytes into the texts a harness calls a utility with.
//
// Byte 0 is a control byte; the rest is split at 0xFF bytes into up to four texts. ASCII bytes
// stand for themselves, other bytes pick from a few characters that matter to the utilities
// (non-ASCII letters with and without a case mapping, NUL, tab). When the control byte's top bit
// is set, the first text is padded in front to 32,760 + (control & 15) characters, so that its
// own characters land on the 16-bit boundaries where overflow is decided.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinput {

inline char16_t CharOf(std::uint8_t byte) {
    static constexpr char16_t kOthers[] = {
        u'\0',     u'\t',     u'\u00E9', u'\u00C9', u'\u00DF', u'\u0131',        u'\u0130',
        u'\u03A3', u'\u03C3', u'\u017F', u'\u212A', u'\uFB00', char16_t{0xD800}, u'\u1E9E'};
    if (byte < 0x80) {
        return static_cast<char16_t>(byte);
    }
    return kOthers[byte % (sizeof kOthers / sizeof kOthers[0])];
}

struct Input {
    std::vector<std::u16string> texts;

    const std::u16string& text(std::size_t index) const {
        static const std::u16string empty;
        return index < texts.size() ? texts[index] : empty;
    }
};

inline Input Decode(const std::uint8_t* data, std::size_t size) {
    Input input;
    input.texts.emplace_back();
    if (size == 0) {
        return input;
    }
    const std::uint8_t control = data[0];
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF) {
            if (input.texts.size() == 4) {
                break;
            }
            input.texts.emplace_back();
        } else {
            input.texts.back() += CharOf(data[i]);
        }
    }
    if ((control & 0x80) != 0) {
        static constexpr char16_t kFillers[] = {u'a', u'\\', u'.', u' '};
        const std::size_t length = 32760 + (control & 0x0F);
        std::u16string& first = input.texts.front();
        if (first.size() < length) {
            first.insert(0, length - first.size(), kFillers[(control >> 4) & 3]);
        }
    }
    return input;
}

} // namespace fuzzinput
