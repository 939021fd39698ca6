#include <windows.h>

#include "CommandLineText.h"
#include "NativePath.h"

namespace windowsplatform {

std::string NativeText(const std::u16string& path) {
    return Utf8(path);
}

std::string Utf8(const std::u16string& text) {
    const std::wstring wide = ToWide(text);
    if (wide.empty()) {
        return std::string();
    }
    // Output only: an unpaired surrogate becomes U+FFFD.
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::optional<std::u16string> CoreText(const std::string& text) {
    if (text.empty()) {
        return std::u16string();
    }
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0 || text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return FromWide(wide);
}

} // namespace windowsplatform
