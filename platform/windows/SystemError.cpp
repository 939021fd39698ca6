#include "SystemError.h"

#include <memory>
#include <string>

#include "installer/Errors.h"

namespace windowsplatform {

namespace {

struct LocalFreeDeleter {
    // FormatMessageW allocates its buffer with LocalAlloc, so it has to go back through LocalFree,
    // not delete.
    void operator()(wchar_t* memory) const noexcept { LocalFree(memory); }
};

} // namespace

int ErrorNumberFor(DWORD code) noexcept {
    switch (code) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return installer::kBadFileName;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return installer::kDeviceIoError;
    default:
        return installer::kPathFileAccessError;
    }
}

std::string SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function expects the address of the pointer, hence
    // the cast. FORMAT_MESSAGE_IGNORE_INSERTS leaves a %1 in the message as it stands, since no
    // arguments are passed to fill it.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owner(buffer);
    if (length == 0) {
        return "Windows error " + std::to_string(code);
    }
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    // An unpaired surrogate becomes U+FFFD.
    const int size = static_cast<int>(text.size());
    // The first call only measures. Given a length without a terminator it counts none, so the
    // string gets exactly the bytes that the second call fills.
    const int utf8Length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8Length > 0 ? utf8Length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

SystemError::SystemError(int number, DWORD code)
    : installer::SystemFailure(number, SystemText(code)) {}

void RaiseSystemError(DWORD code, MissingName missing) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        if (missing == MissingName::File) {
            throw installer::FileNotFound();
        }
        throw installer::PathNotFound();
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        throw installer::PathNotFound();
    case ERROR_ACCESS_DENIED:
        throw installer::AccessDenied();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        throw installer::InUse();
    case ERROR_WRITE_PROTECT:
        throw installer::ReadOnlyFileSystem();
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        throw installer::DiskFull();
    default:
        throw SystemError(ErrorNumberFor(code), code);
    }
}

void RaiseLastError(MissingName missing) {
    RaiseSystemError(GetLastError(), missing);
}

void RaiseWriteError(DWORD code) {
    if (code == ERROR_ACCESS_DENIED) {
        throw installer::WriteRefused();
    }
    RaiseSystemError(code, MissingName::Path);
}

} // namespace windowsplatform
