#include "installer/ByteSource.h"

#include <vector>

#include "installer/FileFaults.h"

namespace installer {

void CopyExactLength(const ByteSource& input, std::uint64_t size, std::size_t chunkSize,
                     const std::function<void(const char* data, std::size_t count)>& write) {
    std::vector<char> chunk(chunkSize);
    std::uint64_t written = 0;
    for (;;) {
        const std::size_t count = input(chunk.data(), chunk.size());
        if (count == 0) {
            break;
        }
        if (count > size - written) {
            throw WrongInputLength(size); // it holds more
        }
        write(chunk.data(), count);
        written += count;
    }
    if (written != size) {
        throw WrongInputLength(size); // it ended early
    }
}

} // namespace installer
