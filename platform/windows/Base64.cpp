#include "Base64.h"

#include <algorithm>
#include <cstdint>

namespace windowsplatform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

int ValueOf(wchar_t character) noexcept {
    if (character >= L'A' && character <= L'Z') {
        return character - L'A';
    }
    if (character >= L'a' && character <= L'z') {
        return character - L'a' + 26;
    }
    if (character >= L'0' && character <= L'9') {
        return character - L'0' + 52;
    }
    if (character == L'+') {
        return 62;
    }
    if (character == L'/') {
        return 63;
    }
    return kNotInAlphabet;
}

} // namespace

std::wstring Base64Text(const std::string& bytes) {
    std::wstring text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t index = 0; index < bytes.size(); index += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - index);
        std::uint32_t group = 0;
        for (std::size_t offset = 0; offset < 3; ++offset) {
            const auto byte =
                offset < count ? static_cast<unsigned char>(bytes[index + offset]) : 0U;
            group = (group << 8) | byte;
        }
        // count bytes fill count + 1 characters; "=" pads the group to four.
        for (std::size_t position = 0; position < 4; ++position) {
            text += position <= count
                        ? static_cast<wchar_t>(kAlphabet[(group >> (18 - 6 * position)) & 0x3F])
                        : L'=';
        }
    }
    return text;
}

std::optional<std::string> BytesOfBase64(const std::wstring& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t index = 0; index < text.size(); index += 4) {
        const bool last = index + 4 == text.size();
        // Padding only at the very end: "xx==" or "xxx=".
        std::size_t padding = 0;
        if (last && text[index + 3] == L'=') {
            padding = text[index + 2] == L'=' ? 2 : 1;
        }
        std::uint32_t group = 0;
        for (std::size_t position = 0; position < 4; ++position) {
            int value = 0;
            if (position < 4 - padding) {
                value = ValueOf(text[index + position]);
                if (value == kNotInAlphabet) {
                    return std::nullopt;
                }
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits beyond the last byte must be zero, as Base64Text writes them.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
            return std::nullopt;
        }
        const std::size_t count = 3 - padding;
        for (std::size_t offset = 0; offset < count; ++offset) {
            bytes += static_cast<char>((group >> (16 - 8 * offset)) & 0xFF);
        }
    }
    return bytes;
}

} // namespace windowsplatform
