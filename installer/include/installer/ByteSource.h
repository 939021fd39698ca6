#pragma once

// Where the bytes come from that a privileged helper writes: its standard input on Linux, its
// command line's Base64 on Windows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace installer {

// Fills buffer with up to size bytes and returns their number: fewer only at the input's end,
// and 0 there. A failed read raises its error.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// The bytes of text, from its first.
inline ByteSource BytesOf(std::string_view text) {
    return [text](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min(size, text.size());
        std::copy_n(text.data(), count, buffer);
        text.remove_prefix(count);
        return count;
    };
}

// Hands the input to write in pieces of at most chunkSize bytes, and requires exactly size bytes:
// raises WrongInputLength as soon as the input holds more, or at its end when it held fewer. The
// input is not asked again once it gave fewer bytes than asked for.
void CopyExactLength(const ByteSource& input, std::uint64_t size, std::size_t chunkSize,
                     const std::function<void(const char* data, std::size_t count)>& write);

} // namespace installer
