#include "Arguments.h"

namespace windowsplatform {

namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void Append(std::string& text, char32_t code) {
    const auto byte = [&text](char32_t value) { text += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string ArgumentText(std::wstring_view argument) {
    std::string text;
    text.reserve(argument.size());
    for (std::size_t index = 0; index < argument.size(); ++index) {
        const char32_t unit = argument[index];
        if (IsHighSurrogate(unit) && index + 1 < argument.size() &&
            IsLowSurrogate(argument[index + 1])) {
            const char32_t low = argument[++index];
            Append(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            Append(text, unit); // an unpaired surrogate too, as its own three bytes
        }
    }
    return text;
}

} // namespace windowsplatform
