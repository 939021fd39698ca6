#include "NativePath.h"

namespace windowsplatform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

std::wstring ToWide(std::u16string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (const char16_t unit : text) {
        wide.push_back(static_cast<wchar_t>(unit));
    }
    return wide;
}

std::u16string FromWide(std::wstring_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (const wchar_t unit : text) {
        result.push_back(static_cast<char16_t>(unit));
    }
    return result;
}

} // namespace windowsplatform
