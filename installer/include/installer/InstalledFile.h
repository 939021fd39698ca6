#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "installer/BoundedCopy.h"
#include "installer/ByteSource.h"
#include "installer/FileFaults.h"

namespace installer {

// One licence file as the licence folder holds it, as both systems list it. A licence that was
// not read has no SHA-256 and says why instead, so that one bad file never hides the others: one
// larger than a licence can be (installer::TooLarge: never read, so that a huge or a sparse file
// cannot stall the listing) or one whose open or read failed (its fault). Exactly one of sha256
// and unread is set.
struct InstalledFile {
    std::u16string name;               // the file's name in the folder, in the core's form
    std::uint64_t size{};              // in bytes
    std::optional<std::string> sha256; // of its bytes, in 64 lowercase hexadecimal digits
    std::exception_ptr unread;         // why there is no SHA-256: a pathtext::RuntimeError
    std::int64_t modified{};           // time of its last change, in seconds since 1970-01-01 UTC
};

// Sets licence.unread to installer::TooLarge when licence.size is larger than a licence can be:
// such a file is never read. True when it is.
inline bool LeaveUnreadWhenTooLarge(InstalledFile& licence) {
    if (licence.size <= kLargestLicence) {
        return false;
    }
    licence.unread = std::make_exception_ptr(TooLarge(licence.size, kLargestLicence));
    return true;
}

// Sets licence.sha256 to what checksum makes of input, or licence.unread: a file larger than a
// licence can be (by licence.size, which must be set) is never read, and a read that fails gives
// its fault. A file that grows while it is read is read no further than a licence can be, so that
// nothing in the folder can make the listing wait.
inline void TakeChecksum(InstalledFile& licence, const ByteSource& input,
                         const std::function<std::string(const ByteSource&)>& checksum) {
    if (LeaveUnreadWhenTooLarge(licence)) {
        return;
    }
    std::uint64_t total = 0;
    const ByteSource bounded = [&input, &total](char* buffer, std::size_t size) {
        const std::size_t count = input(buffer, size);
        total += count;
        if (total > kLargestLicence) {
            throw TooLarge(total, kLargestLicence);
        }
        return count;
    };
    try {
        licence.sha256 = checksum(bounded);
    } catch (const pathtext::RuntimeError&) {
        licence.unread = std::current_exception();
    }
}

} // namespace installer
