#include "Files.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

#include "LongPath.h"
#include "SystemError.h"
#include "UniqueHandle.h"

namespace win32 {

namespace {

constexpr DWORD kCopyBufferSize = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;
// Antivirus programs and search indexers open a new file for a moment: the replace is tried
// again for this long before it counts as failed.
constexpr ULONGLONG kReplaceRetryMilliseconds = 1000;
constexpr DWORD kReplaceRetryPauseMilliseconds = 25;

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

// Creates a new, empty file with a unique name in folder and opens it for writing. Created in the
// licence folder, it takes the permissions that the folder passes on to new files, as the
// licence it replaces did.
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

// Opens the source for reading, and only a file on a disk: a device path is refused before it is
// opened, and the type is checked on a handle that may read nothing but attributes, before the
// same file is opened again for reading.
UniqueHandle OpenDiskFile(const std::wstring& source) {
    if (IsDevicePath(source)) {
        RaiseWin32Error(ERROR_INVALID_FUNCTION);
    }
    const UniqueHandle located(CreateFileW(ExtendedLengthPath(source).c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!located.valid()) {
        RaiseLastError();
    }
    if (GetFileType(located.get()) != FILE_TYPE_DISK) {
        RaiseWin32Error(ERROR_INVALID_FUNCTION);
    }
    // Others may read it meanwhile, nobody may write it.
    UniqueHandle input(
        ReOpenFile(located.get(), GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!input.valid()) {
        RaiseLastError();
    }
    return input;
}

// What the source looks like: a complete copy finds it unchanged at its end.
struct SourceState {
    std::uint64_t size = 0;
    FILETIME lastWrite{};

    bool operator==(const SourceState& other) const noexcept {
        return size == other.size && CompareFileTime(&lastWrite, &other.lastWrite) == 0;
    }
};

SourceState StateOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        RaiseLastError();
    }
    SourceState state;
    state.size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    state.lastWrite = information.ftLastWriteTime;
    return state;
}

// Copies everything until the source's end; returns the number of bytes copied.
std::uint64_t CopyContents(HANDLE source, HANDLE target) {
    std::vector<char> buffer(kCopyBufferSize);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.data(), kCopyBufferSize, &read, nullptr)) {
            RaiseLastError();
        }
        if (read == 0) {
            return copied;
        }
        DWORD written = 0;
        if (!WriteFile(target, buffer.data(), read, &written, nullptr)) {
            RaiseLastError();
        }
        if (written != read) {
            RaiseWin32Error(ERROR_DISK_FULL);
        }
        copied += read;
    }
}

// Replaces the destination by the temporary file. A sharing violation or a denied access that
// an antivirus or indexer causes is over in a moment: those are tried again for a short while.
void ReplaceWithRetries(const std::wstring& temporary, const std::wstring& destination) {
    const ULONGLONG start = GetTickCount64();
    while (!MoveFileExW(temporary.c_str(), destination.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        const bool passing = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!passing || GetTickCount64() - start >= kReplaceRetryMilliseconds) {
            RaiseWin32Error(error);
        }
        Sleep(kReplaceRetryPauseMilliseconds);
    }
}

} // namespace

void CreateOneFolder(const std::wstring& path) {
    if (!CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr)) {
        RaiseLastError();
    }
}

void CopyFileReplacing(const std::wstring& source, const std::wstring& destination) {
    const std::wstring target = ExtendedLengthPath(destination);
    // A read-only destination is never replaced. Windows' rename refuses it by itself; checking
    // first says so before any temporary file exists, and holds where the rename would not.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        RaiseWin32Error(ERROR_ACCESS_DENIED);
    }

    UniqueHandle input = OpenDiskFile(source);
    const SourceState before = StateOf(input.get());

    TemporaryFile temporary;
    UniqueHandle output = CreateTemporaryFile(FolderOf(target), temporary);
    // A source that another program still writes (where the file system lets it, as a network
    // share may) is not installed half done: exactly the bytes it had at the start, and the same
    // size and time of change at the end.
    if (CopyContents(input.get(), output.get()) != before.size ||
        !(StateOf(input.get()) == before)) {
        RaiseWin32Error(ERROR_INVALID_FUNCTION);
    }
    if (!FlushFileBuffers(output.get()) || !output.close()) {
        RaiseLastError();
    }
    // The source may be the destination itself: it must be closed before it is replaced.
    input.close();

    ReplaceWithRetries(temporary.path(), target);
    temporary.release();
}

} // namespace win32
