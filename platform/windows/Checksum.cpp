#include "Checksum.h"

#include <array>

#include "SystemError.h"
#include "installer/BoundedCopy.h"

namespace windowsplatform {

Sha256::Sha256() {
    if (CryptAcquireContextW(&provider_, nullptr, nullptr, PROV_RSA_AES,
                             CRYPT_VERIFYCONTEXT | CRYPT_SILENT) == FALSE) {
        RaiseLastError(MissingName::File);
    }
    if (CryptCreateHash(provider_, CALG_SHA_256, 0, 0, &hash_) == FALSE) {
        const DWORD error = GetLastError();
        CryptReleaseContext(provider_, 0);
        RaiseSystemError(error, MissingName::File);
    }
}

Sha256::~Sha256() {
    CryptDestroyHash(hash_);
    CryptReleaseContext(provider_, 0);
}

// Not const although only the state behind the handle changes: it adds to what the digest covers.
// NOLINTNEXTLINE(readability-make-member-function-const)
void Sha256::update(const char* data, std::size_t size) {
    if (size > 0 && CryptHashData(hash_, reinterpret_cast<const BYTE*>(data),
                                  static_cast<DWORD>(size), 0) == FALSE) {
        RaiseLastError(MissingName::File);
    }
}

std::string Sha256::hexDigest() const {
    // Asking for the value closes the hash: a duplicate keeps this one open.
    HCRYPTHASH copy = 0;
    if (CryptDuplicateHash(hash_, nullptr, 0, &copy) == FALSE) {
        RaiseLastError(MissingName::File);
    }
    std::array<BYTE, 32> digest{};
    DWORD length = static_cast<DWORD>(digest.size());
    const BOOL done = CryptGetHashParam(copy, HP_HASHVAL, digest.data(), &length, 0);
    const DWORD error = GetLastError();
    CryptDestroyHash(copy);
    if (done == FALSE) {
        RaiseSystemError(error, MissingName::File);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const BYTE byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string Sha256Of(const installer::ByteSource& input) {
    Sha256 checksum;
    installer::ReadToEnd(
        input, [&checksum](const char* data, std::size_t size) { checksum.update(data, size); });
    return checksum.hexDigest();
}

} // namespace windowsplatform
