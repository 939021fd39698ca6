#include "installer/BoundedCopy.h"

#include <algorithm>
#include <vector>

namespace installer {

std::optional<std::uint64_t> CopyAtMost(const ByteSource& input, std::uint64_t limit,
                                        const ByteSink& output) {
    std::vector<char> chunk(kChunkSize);
    std::uint64_t copied = 0;
    for (;;) {
        // One byte more than the limit tells that the input holds more.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, limit - copied + 1));
        const std::size_t count = input(chunk.data(), wanted);
        if (count == 0) {
            return copied;
        }
        if (count > limit - copied) {
            return std::nullopt;
        }
        output(chunk.data(), count);
        copied += count;
    }
}

bool SameBytes(const ByteSource& first, const ByteSource& second) {
    std::vector<char> firstChunk(kChunkSize);
    std::vector<char> secondChunk(kChunkSize);
    for (;;) {
        const std::size_t firstCount = first(firstChunk.data(), kChunkSize);
        const std::size_t secondCount = second(secondChunk.data(), kChunkSize);
        if (firstCount != secondCount ||
            !std::equal(firstChunk.begin(),
                        firstChunk.begin() + static_cast<std::ptrdiff_t>(firstCount),
                        secondChunk.begin())) {
            return false;
        }
        if (firstCount == 0) {
            return true;
        }
    }
}

} // namespace installer
