#include "ApplicationFolder.h"

#include <windows.h>

#include "LongPath.h"
#include "PathParts.h"
#include "SystemError.h"
#include "UniqueHandle.h"

namespace windowsplatform {

namespace {

// "\\?\C:\x" is "C:\x", "\\?\UNC\server\share\x" is "\\server\share\x".
std::wstring WithoutExtendedPrefix(const std::wstring& path) {
    const std::wstring unc = L"\\\\?\\UNC\\";
    const std::wstring extended = L"\\\\?\\";
    if (path.compare(0, unc.size(), unc) == 0) {
        return L"\\\\" + path.substr(unc.size());
    }
    if (path.compare(0, extended.size(), extended) == 0) {
        return path.substr(extended.size());
    }
    return path;
}

std::wstring ImageFileName() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        if (QueryFullProcessImageNameW(GetCurrentProcess(), 0, buffer.data(), &length) != FALSE) {
            buffer.resize(length);
            return buffer;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || buffer.size() >= 32768) {
            RaiseLastError(MissingName::File);
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::wstring ModuleFileName() {
    // GetModuleFileNameW truncates silently when the buffer is too small: grow it until the
    // result fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) {
            RaiseLastError(MissingName::File);
        }
        if (length < size) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring ApplicationFolder() {
    return FolderOf(ModuleFileName());
}

std::wstring FinalPathOf(HANDLE file) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            RaiseLastError(MissingName::File);
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return WithoutExtendedPrefix(buffer);
        }
        buffer.resize(length); // the size that is needed, with the terminating zero
    }
}

std::wstring FinalProgramFileName() {
    // Attributes only, and backup semantics so that no data access is checked.
    const UniqueHandle image(
        CreateFileW(ExtendedLengthPath(ImageFileName()).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!image.valid()) {
        RaiseLastError(MissingName::File);
    }
    return FinalPathOf(image.get());
}

} // namespace windowsplatform
