#include "Checksum.h"

#include <windows.h>

#include <wincrypt.h>

#include <array>
#include <vector>

#include "SystemError.h"
#include "installer/BoundedCopy.h"

namespace windowsplatform {

namespace {

// The CryptoAPI of advapi32, a known DLL: bcrypt.dll is not one.
class CryptProvider {
public:
    CryptProvider() {
        if (CryptAcquireContextW(&provider_, nullptr, nullptr, PROV_RSA_AES,
                                 CRYPT_VERIFYCONTEXT | CRYPT_SILENT) == FALSE) {
            RaiseLastError();
        }
    }
    CryptProvider(const CryptProvider&) = delete;
    CryptProvider& operator=(const CryptProvider&) = delete;
    ~CryptProvider() { CryptReleaseContext(provider_, 0); }

    HCRYPTPROV get() const noexcept { return provider_; }

private:
    HCRYPTPROV provider_ = 0;
};

class CryptHash {
public:
    explicit CryptHash(const CryptProvider& provider) {
        if (CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, &hash_) == FALSE) {
            RaiseLastError();
        }
    }
    CryptHash(const CryptHash&) = delete;
    CryptHash& operator=(const CryptHash&) = delete;
    ~CryptHash() { CryptDestroyHash(hash_); }

    HCRYPTHASH get() const noexcept { return hash_; }

private:
    HCRYPTHASH hash_ = 0;
};

} // namespace

std::string Sha256Of(const installer::ByteSource& input) {
    const CryptProvider provider;
    const CryptHash hash(provider);
    std::vector<char> chunk(installer::kChunkSize);
    for (;;) {
        const std::size_t count = input(chunk.data(), chunk.size());
        if (count > 0 && CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(chunk.data()),
                                       static_cast<DWORD>(count), 0) == FALSE) {
            RaiseLastError();
        }
        if (count < chunk.size()) {
            break;
        }
    }
    std::array<BYTE, 32> digest{};
    DWORD length = static_cast<DWORD>(digest.size());
    if (CryptGetHashParam(hash.get(), HP_HASHVAL, digest.data(), &length, 0) == FALSE) {
        RaiseLastError();
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const BYTE byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace windowsplatform
