#include "Files.h"

#include <windows.h>

#include <cwchar>
#include <utility>
#include <vector>

#include "SystemError.h"
#include "UniqueHandle.h"

namespace win32 {

namespace {

constexpr DWORD kCopyBufferSize = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Deletes the temporary file on every way out, unless it became the destination. Declared before
// the file's handle, so that the handle is closed first.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) {
            DeleteFileW(path_.c_str());
        }
    }

    const std::wstring& path() const noexcept { return path_; }
    void assign(std::wstring path) { path_ = std::move(path); }
    void release() noexcept { path_.clear(); }

private:
    std::wstring path_;
};

// Creates a new, empty file with a unique name in folder and opens it for writing.
UniqueHandle CreateTemporaryFile(const std::wstring& folder, TemporaryFile& temporary) {
    const DWORD process = GetCurrentProcessId();
    const ULONGLONG start = GetTickCount64();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        wchar_t name[64];
        std::swprintf(name, sizeof name / sizeof name[0], L"~ApplyLic-%lx-%llx-%d.tmp",
                      static_cast<unsigned long>(process), start, attempt);
        const std::wstring path = folder + name;
        UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) {
            temporary.assign(path);
            return file;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            throw WriteRefused();
        }
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            RaiseWin32Error(error);
        }
    }
    RaiseWin32Error(ERROR_FILE_EXISTS);
}

void CopyContents(HANDLE source, HANDLE target) {
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), kCopyBufferSize, &read, nullptr)) {
            RaiseLastError();
        }
        if (read == 0) {
            return;
        }
        DWORD written = 0;
        if (!WriteFile(target, buffer.data(), read, &written, nullptr)) {
            RaiseLastError();
        }
        if (written != read) {
            RaiseWin32Error(ERROR_DISK_FULL);
        }
    }
}

} // namespace

void CreateOneFolder(const std::wstring& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        RaiseLastError();
    }
}

void CopyFileReplacing(const std::wstring& source, const std::wstring& destination) {
    // A read-only destination is never replaced. Windows' rename refuses it by itself; checking
    // first says so before any temporary file exists, and holds where the rename would not.
    const DWORD attributes = GetFileAttributesW(destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        RaiseWin32Error(ERROR_ACCESS_DENIED);
    }

    UniqueHandle input(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input.valid()) {
        RaiseLastError();
    }

    TemporaryFile temporary;
    UniqueHandle output = CreateTemporaryFile(FolderOf(destination), temporary);
    CopyContents(input.get(), output.get());
    if (!FlushFileBuffers(output.get()) || !output.close()) {
        RaiseLastError();
    }
    // The source may be the destination itself: it must be closed before it is replaced.
    input.close();

    if (!MoveFileExW(temporary.path().c_str(), destination.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        RaiseLastError();
    }
    temporary.release();
}

} // namespace win32
