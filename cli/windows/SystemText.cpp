/*
 * Converts between UTF-16 and UTF-8 in two steps: a first call only measures, a second fills a
 * buffer of exactly that size. Malformed text is handled per function: StrictUtf8 returns false,
 * Utf8 substitutes a character, CoreText throws Failure. Empty text returns early in all three,
 * because the Windows calls treat a length of 0 as an error.
 */
#include "SystemText.h"

#include "WindowsText.h"

#include "Failure.h"
#include "NativePath.h"

namespace cli {

namespace {

int Utf8Length(const wchar_t* text, int length, DWORD flags) {
    return WideCharToMultiByte(CP_UTF8, flags, text, length, nullptr, 0, nullptr, nullptr);
}

} // namespace

bool StrictUtf8(const std::wstring& text, std::string& utf8) {
    utf8.clear();
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    // The length is passed explicitly, so no terminating zero is counted: a lone U+00E9 measures 2
    // bytes.
    const int length = Utf8Length(text.data(), size, WC_ERR_INVALID_CHARS);
    if (length <= 0) {
        return false;
    }
    utf8.resize(static_cast<std::size_t>(length));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, utf8.data(),
                               length, nullptr, nullptr) == length;
}

std::string Utf8(const std::u16string& text) {
    const std::wstring wide = windowsplatform::ToWide(text);
    if (wide.empty()) {
        return std::string();
    }
    // Output only: an unpaired surrogate becomes U+FFFD.
    const int size = static_cast<int>(wide.size());
    const int length = Utf8Length(wide.data(), size, 0);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::u16string CoreText(const std::string& text) {
    if (text.empty()) {
        return std::u16string();
    }
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    // A zero byte is valid UTF-8 and would convert without an error, so it needs its own search:
    // "a", NUL, "b" measures 3 and is still refused.
    if (length <= 0 || text.find('\0') != std::string::npos) {
        throw Failure("not valid UTF-8");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return windowsplatform::FromWide(wide);
}

std::string NativeText(const std::u16string& path) {
    return Utf8(path);
}

} // namespace cli
