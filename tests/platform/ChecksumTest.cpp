// The SHA-256 of each system, against the same known digests.

#include <gtest/gtest.h>

#include <algorithm>

#include "Checksum.h"
#include "ChecksumCases.h"

// The system's namespace (linuxplatform, windowsplatform), which its CMakeLists.txt names.
namespace system_checksum = APPLYLIC_SYSTEM_NAMESPACE;

namespace {

TEST(ChecksumTest, GivesTheKnownDigests) {
    for (const checksum_cases::Case& test : checksum_cases::Cases()) {
        EXPECT_EQ(system_checksum::Sha256Of(installer::BytesOf(test.input)), test.digest)
            << test.input.size() << " bytes";
    }
}

// In pieces of any size, and asked for its digest on the way.
TEST(ChecksumTest, TakesTheBytesInPieces) {
    for (const checksum_cases::Case& test : checksum_cases::Cases()) {
        system_checksum::Sha256 checksum;
        std::size_t position = 0;
        for (std::size_t piece = 1; position < test.input.size(); piece = piece * 3 + 1) {
            const std::size_t size = std::min(piece, test.input.size() - position);
            checksum.update(test.input.data() + position, size);
            position += size;
            // The digest so far leaves the checksum open for more.
            EXPECT_EQ(checksum.hexDigest().size(), 64U);
        }
        EXPECT_EQ(checksum.hexDigest(), test.digest) << test.input.size() << " bytes";
    }
}

} // namespace
