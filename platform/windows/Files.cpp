#include "Files.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <utility>
#include <vector>

#include "FolderRelative.h"
#include "LongPath.h"
#include "PathParts.h"
#include "ReadAndWrite.h"
#include "ReplaceInFolder.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "installer/BoundedCopy.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

// The size and time of change of an open file.
BY_HANDLE_FILE_INFORMATION InformationOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) == FALSE) {
        RaiseLastError(MissingName::File);
    }
    return information;
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

} // namespace

void CreateOneFolder(const std::wstring& path) {
    if (CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr) == FALSE) {
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS) {
            throw installer::FolderExists(); // as MkDir reports it
        }
        RaiseSystemError(error, MissingName::Path);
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
        RaiseLastError(MissingName::File);
    }
    if (GetFileType(located.get()) != FILE_TYPE_DISK) {
        throw installer::IsDevice();
    }
    // Told before it is opened for reading, which would refuse a folder as access denied.
    if ((InformationOf(located.get()).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    // The same file, for reading: others may read it meanwhile, nobody may write it.
    file_ = UniqueHandle(
        ReOpenFile(located.get(), GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!file_.valid()) {
        RaiseLastError(MissingName::File);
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
    LARGE_INTEGER start{};
    if (SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN) == FALSE) {
        RaiseLastError(MissingName::File);
    }
}

installer::ByteSource SourceFile::bytesFromStart() const {
    rewind();
    return [file = file_.get()](char* buffer, std::size_t size) {
        return ReadUpTo(file, buffer, size);
    };
}

void SourceFile::copyContents(const installer::ByteSink& write) const {
    installer::CopyContents(bytesFromStart(), size_, write);
    requireUnchanged();
}

void SourceFile::requireUnchanged() const {
    const BY_HANDLE_FILE_INFORMATION now = InformationOf(file_.get());
    if (SizeOf(now) != size_ ||
        CompareFileTime(&now.ftLastWriteTime, &opened_.ftLastWriteTime) != 0) {
        throw installer::SourceChanged();
    }
}

bool SourceFile::holdsSameBytesAs(const std::wstring& path) const {
    const std::wstring destination = ExtendedLengthPath(path);
    // The destination's folder is held, as the copy holds it, and the destination is opened
    // relative to it as itself (FILE_OPEN_REPARSE_POINT): a link there is not the same, and
    // neither is the file it leads to, which Wine opens all the same (IsEntryOf tells).
    std::optional<HeldFolder> folder;
    try {
        folder.emplace(HeldFolder::Reached(FolderWithSeparator(destination)));
    } catch (const pathtext::RuntimeError&) {
        return false;
    }
    const std::wstring name = NameOf(destination);
    const UniqueHandle target =
        OpenInFolder(folder->handle(), name,
                     {FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                      FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT});
    BY_HANDLE_FILE_INFORMATION targetInformation{};
    if (!target.valid() || GetFileType(target.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(target.get(), &targetInformation) == FALSE ||
        (targetInformation.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !IsEntryOf(target.get(), folder->handle(), name)) {
        return false;
    }
    if (isSameFileAs(target.get())) {
        return true;
    }
    if (SizeOf(targetInformation) != size_) {
        return false;
    }
    return installer::SameBytes(bytesFromStart(), [&target](char* buffer, std::size_t size) {
        return ReadUpTo(target.get(), buffer, size);
    });
}

bool CopyFileReplacing(const std::wstring& source, const std::wstring& destination) {
    const SourceFile file(source);
    return CopyFileReplacing(file, destination);
}

bool CopyFileReplacing(const SourceFile& source, const std::wstring& destination) {
    const std::wstring target = ExtendedLengthPath(destination);
    const HeldFolder folder = HeldFolder::Reached(FolderWithSeparator(target));
    const std::wstring name = NameOf(target);
    RequireReplaceable(folder.handle(), name);
    // The source is open and may not be replaced while it is: a copy onto itself has its bytes
    // in place already.
    {
        const UniqueHandle existing =
            OpenInFolder(folder.handle(), name,
                         {FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN, 0});
        if (existing.valid() && source.isSameFileAs(existing.get())) {
            return true;
        }
    }
    return ReplaceInFolder(folder, name, [&source](HANDLE output) {
        // A source that another program still writes (where the file system lets it, as a
        // network share may) is not installed half done: exactly the bytes it had when it was
        // opened, and the same size and time of change at the end.
        source.copyContents(
            [output](const char* data, std::size_t count) { WriteAll(output, data, count); });
    });
}

bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const std::wstring& destination) {
    const std::wstring target = ExtendedLengthPath(destination);
    return WriteFileReplacing(input, size, HeldFolder::Reached(FolderWithSeparator(target)),
                              NameOf(target));
}

bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const HeldFolder& folder, const std::wstring& name) {
    if (size > installer::kLargestLicence) {
        throw installer::TooLarge(size, installer::kLargestLicence);
    }
    return ReplaceInFolder(folder, name, [&input, size](HANDLE output) {
        installer::CopyExactLength(
            input, size, installer::kChunkSize,
            [output](const char* data, std::size_t count) { WriteAll(output, data, count); });
    });
}

} // namespace windowsplatform
