// The exact-length write of the privileged helpers, over inputs that end in every way.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Raised.h"
#include "installer/ByteSource.h"
#include "installer/FileFaults.h"

namespace {

// An input that gives its pieces one per call, as a terminal gives its lines, and 0 after the
// last. Once it gave fewer bytes than asked for it has ended: asked again, it fails, as a terminal
// would wait for another line there.
installer::ByteSource Pieces(std::vector<std::string> pieces) {
    return [pieces = std::move(pieces), next = std::size_t{0},
            ended = false](char* buffer, std::size_t size) mutable {
        if (ended) {
            throw std::logic_error("asked again after the end of the input");
        }
        const std::string piece = next < pieces.size() ? pieces[next++] : std::string();
        const std::size_t count = std::min(size, piece.size());
        piece.copy(buffer, count);
        ended = count < size;
        return count;
    };
}

TEST(ByteSourceTest, TakesExactlyTheAnnouncedBytes) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::uint64_t size;
        bool wrongLength;
        std::string written;
    };
    // Chunks of 4 bytes: a piece of 4 is a full chunk, after which the input is asked again.
    const std::vector<Case> cases = {
        {"one short read", {"abc"}, 3, false, "abc"},
        {"full chunks, then the end", {"abcd", "efgh"}, 8, false, "abcdefgh"},
        {"a full chunk, then a short one", {"abcd", "ef"}, 6, false, "abcdef"},
        {"empty", {}, 0, false, ""},
        {"ends early", {"ab"}, 3, true, "ab"},
        {"holds more", {"abcd", "ef"}, 5, true, "abcd"},
    };
    for (const Case& test : cases) {
        std::string written;
        const test_support::Raised raised = test_support::RaisedBy([&] {
            installer::CopyExactLength(
                Pieces(test.pieces), test.size, 4,
                [&written](const char* data, std::size_t count) { written.append(data, count); });
        });
        const bool wrongLength = test_support::Examined<installer::WrongInputLength>(
            raised, [](const installer::WrongInputLength&) { return true; });
        EXPECT_EQ(wrongLength, test.wrongLength) << test.name;
        EXPECT_TRUE(!raised.error || wrongLength) << test.name << ": " << raised.description;
        EXPECT_EQ(written, test.written) << test.name;
    }
}

} // namespace
