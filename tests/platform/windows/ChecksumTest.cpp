/*
 * Compares SHA-256 digests with known answers from a shared table, naming a failing input by its
 * length.
 */
#include <gtest/gtest.h>

#include "Checksum.h"
#include "ChecksumCases.h"

namespace {

TEST(ChecksumTest, GivesTheKnownDigests) {
    for (const checksum_cases::Case& test : checksum_cases::Cases()) {
        EXPECT_EQ(windowsplatform::Sha256Of(installer::BytesOf(test.input)), test.digest)
            << test.input.size() << " bytes";
    }
}

} // namespace
