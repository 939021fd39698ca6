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
        if (count > size - written) {
            throw WrongInputLength(size); // it holds more
        }
        write(chunk.data(), count);
        written += count;
        // Fewer bytes than asked for are the input's end: asked again, a terminal would wait for
        // another line, as its end of input (Ctrl+D) is given once.
        if (count < chunk.size()) {
            break;
        }
    }
    if (written != size) {
        throw WrongInputLength(size); // it ended early
    }
}

} // namespace installer
