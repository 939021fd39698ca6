#include "OneLine.h"

namespace cli {

std::string OneLine(std::string_view text) {
    static const char* const kHexadecimal = "0123456789ABCDEF";
    std::string line;
    line.reserve(text.size());
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 || code == 0x7F) {
            line += "\\x";
            line += kHexadecimal[code >> 4];
            line += kHexadecimal[code & 0xF];
        } else {
            line += character;
        }
    }
    return line;
}

} // namespace cli
