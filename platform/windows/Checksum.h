#pragma once

// The SHA-256 of a licence's bytes, as the records of the system log and the list of installed
// licences give it.

#include <windows.h>

#include <wincrypt.h>

#include <cstddef>
#include <string>

#include "installer/ByteSource.h"

namespace windowsplatform {

// A SHA-256 over bytes that come in pieces, such as a licence on its way to the disk. The
// CryptoAPI of advapi32, a known DLL: bcrypt.dll is not one.
class Sha256 {
public:
    Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    ~Sha256();

    void update(const char* data, std::size_t size);
    // The digest of everything so far, in 64 lowercase hexadecimal digits.
    std::string hexDigest() const;

private:
    HCRYPTPROV provider_ = 0;
    HCRYPTHASH hash_ = 0;
};

// The SHA-256 of everything input holds, in 64 lowercase hexadecimal digits.
std::string Sha256Of(const installer::ByteSource& input);

} // namespace windowsplatform
