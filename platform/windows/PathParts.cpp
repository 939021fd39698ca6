#include "PathParts.h"

#include <windows.h>

#include <cstddef>

namespace windowsplatform {

namespace {

constexpr const wchar_t* kSeparators = L"\\/";

} // namespace

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator == std::wstring::npos) {
        return std::wstring();
    }
    const bool driveRoot = separator > 0 && path[separator - 1] == L':';
    return path.substr(0, driveRoot ? separator + 1 : separator);
}

std::wstring FolderWithSeparator(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring NameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool SamePath(const std::wstring& first, const std::wstring& second) {
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

} // namespace windowsplatform
