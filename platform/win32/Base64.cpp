#include "Base64.h"

#include <windows.h>

#include <wincrypt.h>

#include <vector>

#include "SystemError.h"

namespace win32 {

std::wstring Base64Text(const std::string& bytes) {
    // The codec refuses an empty input.
    if (bytes.empty()) {
        return std::wstring();
    }
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    const auto size = static_cast<DWORD>(bytes.size());
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD length = 0;
    if (!CryptBinaryToStringW(data, size, flags, nullptr, &length)) {
        RaiseLastError();
    }
    std::vector<wchar_t> text(length);
    if (!CryptBinaryToStringW(data, size, flags, text.data(), &length)) {
        RaiseLastError();
    }
    // length is the text's now, without the terminating zero.
    return std::wstring(text.data(), length);
}

std::optional<std::string> BytesOfBase64(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const auto length = static_cast<DWORD>(text.size());
    DWORD size = 0;
    if (!CryptStringToBinaryW(text.c_str(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr,
                              nullptr)) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!CryptStringToBinaryW(text.c_str(), length, CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr)) {
        return std::nullopt;
    }
    bytes.resize(size);
    if (bytes.empty() || Base64Text(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace win32
