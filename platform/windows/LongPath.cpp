#include "LongPath.h"

#include <windows.h>

#include <cwctype>

#include "SystemError.h"

namespace windowsplatform {

namespace {

const std::wstring kLocalDevicePrefix = L"\\\\.\\";
const std::wstring kExtendedPrefix = L"\\\\?\\";
const std::wstring kExtendedUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool SameLetters(const std::wstring& first, const std::wstring& second) {
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (std::towlower(first[index]) != std::towlower(second[index])) {
            return false;
        }
    }
    return true;
}

// The share of a "\\server\share\..." path (without the "\\?\UNC\" prefix), or nothing.
std::wstring ShareOf(const std::wstring& uncWithoutPrefix) {
    const std::size_t server = uncWithoutPrefix.find(L'\\');
    if (server == std::wstring::npos) {
        return {};
    }
    const std::size_t share = uncWithoutPrefix.find(L'\\', server + 1);
    return uncWithoutPrefix.substr(server + 1, share == std::wstring::npos ? std::wstring::npos
                                                                           : share - server - 1);
}

} // namespace

std::wstring FullPathName(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            RaiseLastError(MissingName::File);
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length); // the size needed, with the terminating zero
    }
}

std::wstring ExtendedLengthPath(const std::wstring& path) {
    if (StartsWith(path, kExtendedPrefix)) {
        return path; // taken as it stands by the system too
    }
    std::wstring full = FullPathName(path);
    if (StartsWith(full, kExtendedPrefix) || StartsWith(full, kLocalDevicePrefix)) {
        return full;
    }
    if (StartsWith(full, L"\\\\")) {
        return kExtendedUncPrefix + full.substr(2);
    }
    return kExtendedPrefix + full;
}

bool IsDevicePath(const std::wstring& path) {
    const std::wstring full = StartsWith(path, kExtendedPrefix) ? path : FullPathName(path);
    if (StartsWith(full, kLocalDevicePrefix)) {
        return true;
    }
    std::wstring unc;
    if (StartsWith(full, kExtendedUncPrefix)) {
        unc = full.substr(kExtendedUncPrefix.size());
    } else if (StartsWith(full, kExtendedPrefix)) {
        // "\\?\C:\..." and volume names are files; "\\?\GLOBALROOT\...", "\\?\pipe\..." are not.
        const std::wstring rest = full.substr(kExtendedPrefix.size());
        const bool drive = rest.size() >= 2 && rest[1] == L':' && std::iswalpha(rest[0]) != 0;
        return !drive && !SameLetters(rest.substr(0, 7), L"Volume{");
    } else if (StartsWith(full, L"\\\\")) {
        unc = full.substr(2);
    } else {
        return false;
    }
    const std::wstring share = ShareOf(unc);
    return SameLetters(share, L"pipe") || SameLetters(share, L"mailslot");
}

} // namespace windowsplatform
