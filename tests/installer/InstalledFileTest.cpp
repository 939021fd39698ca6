// What a listed licence holds instead of a SHA-256 when it is not read: TooLarge for one larger
// than a licence can be, which is never read, or for one that grows past that while it is read;
// the read's own fault for one whose read fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "Raised.h"
#include "installer/BoundedCopy.h"
#include "installer/ByteSource.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"
#include "installer/InstalledFile.h"

namespace {

// A checksum that counts the bytes it was given, which is all these cases need to see.
std::string CountOf(const installer::ByteSource& input) {
    std::uint64_t count = 0;
    installer::ReadToEnd(input, [&count](const char*, std::size_t size) { count += size; });
    return std::to_string(count) + " bytes";
}

// Endless zero bytes, counting what was asked of it.
installer::ByteSource Endless(std::uint64_t& given) {
    return [&given](char* buffer, std::size_t size) {
        std::fill_n(buffer, size, '\0');
        given += size;
        return size;
    };
}

std::string WhyUnread(const installer::InstalledFile& licence) {
    if (!licence.unread) {
        return "read";
    }
    const test_support::Raised raised =
        test_support::RaisedBy([&licence] { std::rethrow_exception(licence.unread); });
    if (raised.number == test_support::kNoNumber) {
        return "not a run-time error: " + raised.description;
    }
    const std::string sentence = test_support::Examined<installer::FileFault>(
        raised, [](const installer::FileFault& fault) { return fault.message(); });
    return sentence.empty() ? raised.description : sentence;
}

TEST(InstalledFileTest, TheSha256OrWhyThereIsNone) {
    const std::uint64_t largest = installer::kLargestLicence;
    struct Case {
        const char* what;
        std::uint64_t size;
        // Bytes that the input gives before it ends (more than announced: it grew), or fails.
        std::uint64_t bytes;
        bool fails;
        const char* sha256;
        std::string unread;
        // The most bytes the input may be asked for.
        std::uint64_t mostAsked;
    };
    const Case cases[] = {
        {"a licence", 11, 11, false, "11 bytes", "read", 11 + installer::kChunkSize},
        {"the largest licence", largest, largest, false, "16777216 bytes", "read",
         largest + installer::kChunkSize},
        {"one byte too large", largest + 1, largest + 1, false, nullptr,
         "it is 16777217 bytes, larger than a licence can be (16777216 bytes)", 0},
        // It is read in pieces: the first one past the limit ends the read.
        {"small when looked at, endless when read", 11, UINT64_MAX, false, nullptr,
         "it is " + std::to_string(largest + installer::kChunkSize) +
             " bytes, larger than a licence can be (16777216 bytes)",
         largest + installer::kChunkSize},
        {"a read that fails", 11, 0, true, nullptr, "Permission denied", installer::kChunkSize},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::uint64_t given = 0;
        const installer::ByteSource endless = Endless(given);
        const installer::ByteSource input = [&](char* buffer, std::size_t size) -> std::size_t {
            if (test.fails) {
                throw installer::AccessDenied();
            }
            const std::uint64_t left = test.bytes - given;
            return endless(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(size, left)));
        };
        installer::InstalledFile licence;
        licence.size = test.size;
        installer::TakeChecksum(licence, input, CountOf);
        if (test.sha256 == nullptr) {
            EXPECT_FALSE(licence.sha256);
        } else {
            EXPECT_EQ(licence.sha256, test.sha256);
        }
        EXPECT_EQ(WhyUnread(licence), test.unread);
        EXPECT_LE(given, test.mostAsked);
    }
}

} // namespace
