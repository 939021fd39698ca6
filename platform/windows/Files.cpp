#include "Files.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

#include "LongPath.h"
#include "PathParts.h"
#include "ReadAndWrite.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

constexpr int kTemporaryNameAttempts = 100;
// Antivirus programs and search indexers open a new file for a moment: the replace is tried
// again for this long before it counts as failed.
constexpr ULONGLONG kReplaceRetryMilliseconds = 1000;
constexpr DWORD kReplaceRetryPauseMilliseconds = 25;

constexpr wchar_t kTemporaryPrefix[] = L"~ApplyLic-";
constexpr wchar_t kTemporarySuffix[] = L".tmp";

// A name that a TemporaryFile gets: the prefix, hexadecimal and decimal numbers with "-"
// between them, the suffix.
bool IsTemporaryName(const std::wstring& name) {
    const std::wstring prefix = kTemporaryPrefix;
    const std::wstring suffix = kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::wstring numbers =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return numbers.find_first_not_of(L"0123456789abcdef-") == std::wstring::npos;
}

// Removes the temporary files of copies into folder that were killed before they could remove
// their own. A running copy holds its file without sharing deletion, so DeleteFileW fails on it
// and it stays. Nothing here may fail the copy that cleans up.
void RemoveStaleTemporaryFiles(const std::wstring& folder, const std::wstring& own) {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW((folder + kTemporaryPrefix + L"*" + kTemporarySuffix).c_str(),
                         FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        // A folder or a link of that name was not made by a copy.
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                0 &&
            IsTemporaryName(name) && folder + name != own) {
            DeleteFileW((folder + name).c_str());
        }
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
}

// The size and time of change of an open file.
BY_HANDLE_FILE_INFORMATION InformationOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) == FALSE) {
        RaiseLastError();
    }
    return information;
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

// Copies from the source's first byte to its end, but never more than limit bytes and one more
// (which tells that the source grew); returns the number of bytes copied.
std::uint64_t CopyContents(HANDLE source, HANDLE target, std::uint64_t limit) {
    std::vector<char> buffer(kChunkSize);
    std::uint64_t copied = 0;
    while (copied <= limit) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, limit - copied + 1));
        const std::size_t read = ReadUpTo(source, buffer.data(), wanted);
        if (read == 0) {
            break;
        }
        WriteAll(target, buffer.data(), read);
        copied += read;
    }
    return copied;
}

// Gives the open temporary file the destination's name, replacing it. Renamed through its own
// handle, the file is held until it is the destination. The rename takes an NT path
// ("\??\C:\...", "\??\UNC\..."): destination is in the "\\?\" form already. A sharing violation
// or a denied access that an antivirus or indexer causes is over in a moment: those are tried
// again for a short while.
void ReplaceWithRetries(HANDLE temporary, const std::wstring& destination) {
    const std::wstring ntPath = L"\\??\\" + destination.substr(4);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + ntPath.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(ntPath.size() * sizeof(wchar_t));
    std::copy(ntPath.begin(), ntPath.end(), rename->FileName);
    const ULONGLONG start = GetTickCount64();
    while (SetFileInformationByHandle(temporary, FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size())) == FALSE) {
        const DWORD error = GetLastError();
        const bool passing = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!passing || GetTickCount64() - start >= kReplaceRetryMilliseconds) {
            RaiseSystemError(error);
        }
        Sleep(kReplaceRetryPauseMilliseconds);
    }
}

void Rewind(HANDLE file) {
    LARGE_INTEGER start{};
    if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN) == FALSE) {
        RaiseLastError();
    }
}

// A read-only destination is never replaced. Windows' rename refuses it by itself; checking first
// says so before any temporary file exists, and holds where the rename would not.
void RequireReplaceable(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        RaiseSystemError(ERROR_ACCESS_DENIED);
    }
}

// The file a copy writes: a new, empty file with a unique name in the destination's folder, open
// for writing. Created in the licence folder, it takes the permissions that the folder passes on
// to new files, as the licence it replaces did. It is held without sharing until it is renamed
// or removed: another copy's clean-up cannot delete it meanwhile (a sharing violation), and it is
// renamed through this handle (DELETE), never by name after the handle is closed. The destructor
// closes the handle and then deletes the name, unless the rename took it.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& folder);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!renamed_) {
            // Held without sharing, the file cannot be deleted by name until it is closed.
            file_.close();
            DeleteFileW(path_.c_str());
        }
    }

    HANDLE handle() const noexcept { return file_.get(); }
    const std::wstring& path() const noexcept { return path_; }

    // Makes the bytes durable, so that the rename never puts an incomplete file in place.
    void finish() const {
        if (FlushFileBuffers(file_.get()) == FALSE) {
            RaiseLastError();
        }
    }

    // Replaces destination (in the "\\?\" form) in one step.
    void renameTo(const std::wstring& destination) {
        ReplaceWithRetries(file_.get(), destination);
        renamed_ = true;
    }

private:
    UniqueHandle file_;
    std::wstring path_;
    bool renamed_ = false;
};

TemporaryFile::TemporaryFile(const std::wstring& folder) {
    const DWORD process = GetCurrentProcessId();
    const ULONGLONG start = GetTickCount64();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        wchar_t name[64];
        std::swprintf(name, sizeof name / sizeof name[0], L"%ls%lx-%llx-%d%ls", kTemporaryPrefix,
                      static_cast<unsigned long>(process), start, attempt, kTemporarySuffix);
        std::wstring path = folder + name;
        file_ = UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file_.valid()) {
            path_ = std::move(path);
            return;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            throw installer::WriteRefused(SystemText(error));
        }
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            RaiseSystemError(error);
        }
    }
    RaiseSystemError(ERROR_FILE_EXISTS);
}

// Fills a new temporary file beside target with write, and renames it to target once it is
// complete and on disk. Every failure leaves no temporary file and an earlier target intact.
template <typename Writer>
void ReplaceThroughTemporaryFile(const std::wstring& target, const Writer& write) {
    const std::wstring folder = FolderWithSeparator(target);
    TemporaryFile temporary(folder);
    RemoveStaleTemporaryFiles(folder, temporary.path());
    write(temporary.handle());
    temporary.finish();
    temporary.renameTo(target);
}

} // namespace

void CreateOneFolder(const std::wstring& path) {
    if (CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr) == FALSE) {
        RaiseLastError();
    }
}

SourceFile::SourceFile(const std::wstring& path) {
    if (IsDevicePath(path)) {
        throw installer::IsDevice();
    }
    // A handle that may read nothing but attributes tells what the name is before a byte is read;
    // backup semantics let it open a folder too, so that a folder is told on the handle.
    const UniqueHandle located(CreateFileW(ExtendedLengthPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
    if (!located.valid()) {
        RaiseLastError();
    }
    if (GetFileType(located.get()) != FILE_TYPE_DISK) {
        throw installer::IsDevice();
    }
    // What opening a folder for reading would have said: "Permission denied".
    if ((InformationOf(located.get()).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw installer::NotRegularFile(installer::FileKind::Folder, installer::kPermissionDenied);
    }
    // The same file, for reading: others may read it meanwhile, nobody may write it.
    file_ = UniqueHandle(
        ReOpenFile(located.get(), GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!file_.valid()) {
        RaiseLastError();
    }
    opened_ = InformationOf(file_.get());
    size_ = SizeOf(opened_);
}

bool SourceFile::isSameFileAs(HANDLE other) const {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(other, &information) != FALSE &&
           information.dwVolumeSerialNumber == opened_.dwVolumeSerialNumber &&
           information.nFileIndexHigh == opened_.nFileIndexHigh &&
           information.nFileIndexLow == opened_.nFileIndexLow;
}

void SourceFile::rewind() const {
    Rewind(file_.get());
}

void SourceFile::requireUnchanged() const {
    const BY_HANDLE_FILE_INFORMATION now = InformationOf(file_.get());
    if (SizeOf(now) != size_ ||
        CompareFileTime(&now.ftLastWriteTime, &opened_.ftLastWriteTime) != 0) {
        throw installer::SourceChanged();
    }
}

bool SourceFile::holdsSameBytesAs(const std::wstring& path) const {
    const UniqueHandle target(CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                          nullptr));
    BY_HANDLE_FILE_INFORMATION targetInformation{};
    if (!target.valid() || GetFileType(target.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(target.get(), &targetInformation) == FALSE ||
        (targetInformation.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    if (isSameFileAs(target.get())) {
        return true;
    }
    if (SizeOf(targetInformation) != size_) {
        return false;
    }
    rewind();
    std::vector<char> sourceChunk(kChunkSize);
    std::vector<char> targetChunk(kChunkSize);
    // Up to the size it had when it was opened, and no further.
    for (std::uint64_t compared = 0; compared < size_;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, size_ - compared));
        const std::size_t sourceCount = ReadUpTo(file_.get(), sourceChunk.data(), wanted);
        std::size_t targetCount = 0;
        try {
            targetCount = ReadUpTo(target.get(), targetChunk.data(), wanted);
        } catch (const SystemError&) {
            return false; // the copy decides
        }
        if (targetCount != sourceCount ||
            !std::equal(sourceChunk.begin(),
                        sourceChunk.begin() + static_cast<std::ptrdiff_t>(sourceCount),
                        targetChunk.begin())) {
            return false;
        }
        if (sourceCount == 0) {
            return false; // it became shorter than it was: the copy refuses it
        }
        compared += sourceCount;
    }
    return true;
}

void CopyFileReplacing(const std::wstring& source, const std::wstring& destination) {
    const SourceFile file(source);
    CopyFileReplacing(file, destination);
}

void CopyFileReplacing(const SourceFile& source, const std::wstring& destination) {
    const std::wstring target = ExtendedLengthPath(destination);
    RequireReplaceable(target);
    // The source is open and may not be replaced while it is: a copy onto itself has its bytes
    // in place already.
    {
        const UniqueHandle existing(
            CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (existing.valid() && source.isSameFileAs(existing.get())) {
            return;
        }
    }
    ReplaceThroughTemporaryFile(target, [&source](HANDLE output) {
        // A source that another program still writes (where the file system lets it, as a
        // network share may) is not installed half done: exactly the bytes it had when it was
        // opened, and the same size and time of change at the end.
        source.rewind();
        if (CopyContents(source.handle(), output, source.size()) != source.size()) {
            throw installer::SourceChanged();
        }
        source.requireUnchanged();
    });
}

void WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const std::wstring& destination) {
    const std::wstring target = ExtendedLengthPath(destination);
    RequireReplaceable(target);
    ReplaceThroughTemporaryFile(target, [&input, size](HANDLE output) {
        installer::CopyExactLength(
            input, size, kChunkSize,
            [output](const char* data, std::size_t count) { WriteAll(output, data, count); });
    });
}

} // namespace windowsplatform
