#pragma once

// The SHA-256 of a licence's bytes, as the records of the system log and the list of installed
// licences give it.

#include <glib.h>

#include <cstddef>
#include <memory>
#include <string>

#include "installer/ByteSource.h"

namespace linuxplatform {

// A SHA-256 over bytes that come in pieces, such as a licence on its way to the disk.
class Sha256 {
public:
    Sha256();

    void update(const char* data, std::size_t size);
    // The digest of everything so far, in 64 lowercase hexadecimal digits.
    std::string hexDigest() const;

private:
    struct Free {
        void operator()(GChecksum* checksum) const noexcept;
    };
    std::unique_ptr<GChecksum, Free> checksum_;
};

// The SHA-256 of everything input holds, in 64 lowercase hexadecimal digits.
std::string Sha256Of(const installer::ByteSource& input);

} // namespace linuxplatform
