// The one bounded copy and the one comparison of a licence's bytes.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "installer/BoundedCopy.h"
#include "installer/FileFaults.h"
#include "pathtext/RuntimeError.h"

namespace {

// Bytes of every value, over more than one chunk.
std::string Bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 13 + index / 255) % 256);
    }
    return bytes;
}

// A source of text that keeps how far it was read.
struct CountingSource {
    std::string text;
    std::size_t position = 0;

    installer::ByteSource source() {
        return [this](char* buffer, std::size_t size) {
            const std::size_t count = std::min(size, text.size() - position);
            text.copy(buffer, count, position);
            position += count;
            return count;
        };
    }
};

TEST(BoundedCopyTest, CopiesUpToTheLimitAndNeverPastIt) {
    const std::uint64_t limit = installer::kChunkSize * 2 + 5;
    struct Case {
        std::uint64_t size;
        std::optional<std::uint64_t> copied;
    };
    for (const Case& test :
         {Case{0, 0}, Case{1, 1}, Case{installer::kChunkSize, installer::kChunkSize},
          Case{limit, limit}, Case{limit + 1, std::nullopt}, Case{limit * 3, std::nullopt}}) {
        SCOPED_TRACE(test.size);
        CountingSource input{Bytes(static_cast<std::size_t>(test.size))};
        std::string output;
        const std::optional<std::uint64_t> copied = installer::CopyAtMost(
            input.source(), limit,
            [&output](const char* data, std::size_t count) { output.append(data, count); });
        EXPECT_EQ(copied, test.copied);
        EXPECT_LE(output.size(), limit);
        EXPECT_EQ(output, input.text.substr(0, output.size()));
        if (copied) {
            EXPECT_EQ(output, input.text);
        }
        // One byte beyond the limit is all it ever asks for.
        EXPECT_LE(input.position, limit + 1);
    }
}

// Exactly the size, or the file changed while it was read: no byte beyond the size is written.
TEST(CopyContentsTest, CopiesExactlyTheSizeOrRefusesTheSource) {
    const std::uint64_t size = installer::kChunkSize + 3;
    for (const std::uint64_t held : {size, size - 1, size + 1, std::uint64_t{0}}) {
        SCOPED_TRACE(held);
        CountingSource input{Bytes(static_cast<std::size_t>(held))};
        std::string output;
        const auto copy = [&] {
            installer::CopyContents(
                input.source(), size,
                [&output](const char* data, std::size_t count) { output.append(data, count); });
        };
        if (held == size) {
            EXPECT_NO_THROW(copy());
            EXPECT_EQ(output, input.text);
        } else {
            EXPECT_THROW(copy(), installer::SourceChanged);
            EXPECT_LE(output.size(), size);
        }
    }
}

TEST(BoundedCopyTest, ComparesToTheEndOfBoth) {
    const std::string licence = Bytes(installer::kChunkSize + 100);
    std::string changedLast = licence;
    changedLast.back() = static_cast<char>(changedLast.back() ^ 1);
    struct Case {
        std::string other;
        bool same;
    };
    for (const Case& test :
         {Case{licence, true}, Case{changedLast, false}, Case{licence + "x", false},
          Case{licence.substr(1), false}, Case{licence.substr(0, installer::kChunkSize), false},
          Case{"", false}}) {
        CountingSource first{licence};
        CountingSource second{test.other};
        EXPECT_EQ(installer::SameBytes(first.source(), second.source()), test.same)
            << test.other.size();
    }
    CountingSource empty{""};
    CountingSource alsoEmpty{""};
    EXPECT_TRUE(installer::SameBytes(empty.source(), alsoEmpty.source()));

    // A second input that cannot be read is not the same; a first one raises its error.
    const installer::ByteSource unreadable = [](char*, std::size_t) -> std::size_t {
        throw pathtext::RuntimeError(57, "Device I/O error");
    };
    CountingSource first{licence};
    EXPECT_FALSE(installer::SameBytes(first.source(), unreadable));
    CountingSource second{licence};
    EXPECT_THROW(installer::SameBytes(unreadable, second.source()), pathtext::RuntimeError);
}

} // namespace
