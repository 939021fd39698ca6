#include "installer/BoundedCopy.h"

#include <algorithm>
#include <vector>

#include "installer/FileFaults.h"
#include "pathtext/RuntimeError.h"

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

void CopyContents(const ByteSource& input, std::uint64_t size, const ByteSink& output) {
    if (CopyAtMost(input, size, output) != size) {
        throw SourceChanged();
    }
}

bool SameBytes(const ByteSource& first, const ByteSource& second) {
    std::vector<char> firstChunk(kChunkSize);
    std::vector<char> secondChunk(kChunkSize);
    for (;;) {
        const std::size_t firstCount = first(firstChunk.data(), kChunkSize);
        std::size_t secondCount = 0;
        try {
            secondCount = second(secondChunk.data(), kChunkSize);
        } catch (const pathtext::RuntimeError&) {
            return false; // a copy over it decides what it is
        }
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

void ReadToEnd(const ByteSource& input, const ByteSink& output) {
    std::vector<char> chunk(kChunkSize);
    for (;;) {
        const std::size_t count = input(chunk.data(), chunk.size());
        output(chunk.data(), count);
        // Fewer bytes than asked for are the input's end, as for CopyExactLength.
        if (count < chunk.size()) {
            return;
        }
    }
}

} // namespace installer
