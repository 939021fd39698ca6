#include "installer/RecordText.h"

#include <utility>
#include <vector>

namespace installer {

namespace {

constexpr const char* kHexadecimal = "0123456789ABCDEF";

// The code point of the valid UTF-8 sequence at the start of text, and its length; a length of 0
// when none starts there (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, a sequence cut short).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded DecodeOne(std::string_view text) {
    const auto byteAt = [&text](std::size_t index) {
        return static_cast<unsigned char>(text[index]);
    };
    const unsigned char first = byteAt(0);
    if (first < 0x80) {
        return {first, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        codePoint = first & 0x1FU;
        smallest = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        codePoint = first & 0x0FU;
        smallest = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        codePoint = first & 0x07U;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t index = 1; index < length; ++index) {
        const unsigned char next = byteAt(index);
        if ((next & 0xC0U) != 0x80) {
            return {};
        }
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {};
    }
    return {codePoint, length};
}

// Characters that would break the record's line, or make its text read in another order than
// its bytes stand.
bool IsHidden(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x061C ||
           codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x2028 ||
           codePoint == 0x2029 || (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

std::string CodePointEscape(char32_t codePoint) {
    std::string digits;
    do {
        digits.insert(digits.begin(), kHexadecimal[codePoint & 0xFU]);
        codePoint >>= 4U;
    } while (codePoint != 0);
    return "\\u{" + digits + "}";
}

std::string ByteEscape(unsigned char byte) {
    return std::string("\\x") + kHexadecimal[byte >> 4U] + kHexadecimal[byte & 0xFU];
}

// One unit of the safe text: a character or an escape, with the bytes of text it stands for.
struct Piece {
    std::string text;
    std::size_t sourceBytes = 0;
};

Piece SafePiece(std::string_view rest, std::string_view alsoEscaped) {
    const Decoded decoded = DecodeOne(rest);
    if (decoded.length == 0) {
        return {ByteEscape(static_cast<unsigned char>(rest.front())), 1};
    }
    const std::string_view character = rest.substr(0, decoded.length);
    if (decoded.codePoint == U'\\') {
        return {"\\\\", 1};
    }
    if (IsHidden(decoded.codePoint) ||
        (decoded.codePoint < 0x80 && alsoEscaped.find(character.front()) != std::string::npos)) {
        return {CodePointEscape(decoded.codePoint), decoded.length};
    }
    return {std::string(character), decoded.length};
}

// What ends a text that was cut: no safe text holds "\[", so the mark cannot be forged.
std::string CutMark(std::size_t bytesLeftOut) {
    return "\\[+" + std::to_string(bytesLeftOut) + " bytes]";
}

} // namespace

std::string SafeRecordText(std::string_view text, std::string_view alsoEscaped) {
    std::string safe;
    // Where each piece ended, in safe and in text: a cut goes back to one of them.
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    std::size_t position = 0;
    while (position < text.size()) {
        const Piece piece = SafePiece(text.substr(position), alsoEscaped);
        safe += piece.text;
        position += piece.sourceBytes;
        ends.emplace_back(safe.size(), position);
        if (safe.size() > kLongestRecordText) {
            break;
        }
    }
    if (safe.size() <= kLongestRecordText && position == text.size()) {
        return safe;
    }
    // The longest run of whole pieces that leaves room for the mark. A piece is at most 10 bytes
    // and the mark at most 27, so at least one piece always fits.
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        const std::string mark = CutMark(text.size() - end->second);
        if (end->first + mark.size() <= kLongestRecordText) {
            safe.resize(end->first);
            return safe + mark;
        }
    }
    return CutMark(text.size());
}

} // namespace installer
