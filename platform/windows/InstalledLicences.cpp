#include "InstalledLicences.h"

#include <windows.h>

#include <exception>
#include <optional>

#include "Checksum.h"
#include "FolderRelative.h"
#include "LongPath.h"
#include "NativePath.h"
#include "ReadAndWrite.h"
#include "SystemError.h"
#include "UniqueHandle.h"

namespace windowsplatform {

namespace {

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::int64_t SecondsSince1970(const FILETIME& time) {
    const auto ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32U) | time.dwLowDateTime);
    return (ticks - kTicksFrom1601To1970) / kTicksPerSecond;
}

bool IsFolderOrLink(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0;
}

bool IsGone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_DIRECTORY;
}

// The fault of a failed system call, kept for the listing rather than raised.
std::exception_ptr FaultOf(DWORD error) {
    try {
        RaiseSystemError(error, MissingName::File);
    } catch (...) {
        return std::current_exception();
    }
}

// The entry of folder, when it is a file on a disk that the folder itself holds: nothing for a
// folder, a reparse point, a pipe or a device, a file that a link leads to, or a name that is gone
// meanwhile. One that cannot be opened or read is listed with the fault, as the listing gave it.
std::optional<installer::InstalledFile> LicenceAt(HANDLE folder, const FolderEntry& entry) {
    installer::InstalledFile licence;
    licence.name = FromWide(entry.name);
    licence.size = entry.size;
    licence.modified = SecondsSince1970(entry.lastWrite);
    // FILE_OPEN_REPARSE_POINT: a link put in its place is opened as itself and left out below;
    // Wine follows it all the same, which IsEntryOf tells. Attributes only: a licence that
    // refuses its reader is still looked at before the read is asked for.
    const UniqueHandle located = OpenInFolder(folder, entry.name,
                                              {FILE_READ_ATTRIBUTES, kShareAll, FILE_OPEN,
                                               FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT});
    if (!located.valid()) {
        const DWORD error = GetLastError();
        if (IsGone(error)) {
            return std::nullopt;
        }
        licence.unread = FaultOf(error);
        return licence;
    }
    // The type first: Wine answers other questions about a FIFO with ERROR_INVALID_PARAMETER.
    if (GetFileType(located.get()) != FILE_TYPE_DISK ||
        !IsEntryOf(located.get(), folder, entry.name)) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(located.get(), &information) == FALSE) {
        licence.unread = FaultOf(GetLastError());
        return licence;
    }
    if (IsFolderOrLink(information.dwFileAttributes)) {
        return std::nullopt;
    }
    licence.size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32U) | information.nFileSizeLow;
    licence.modified = SecondsSince1970(information.ftLastWriteTime);
    if (installer::LeaveUnreadWhenTooLarge(licence)) {
        return licence;
    }
    // The same file for reading: Windows reopens the open file itself, Wine looks its name up
    // again, where a link put in its place meanwhile would lead elsewhere.
    const UniqueHandle file(
        ReOpenFile(located.get(), FILE_READ_DATA | FILE_READ_ATTRIBUTES, kShareAll, 0));
    if (!file.valid()) {
        licence.unread = FaultOf(GetLastError());
        return licence;
    }
    if (!IsEntryOf(file.get(), folder, entry.name)) {
        return std::nullopt;
    }
    HANDLE handle = file.get();
    installer::TakeChecksum(
        licence,
        [handle](char* buffer, std::size_t size) { return ReadUpTo(handle, buffer, size); },
        Sha256Of);
    return licence;
}

} // namespace

std::vector<installer::InstalledFile>
InstalledLicences(const std::u16string& folder,
                  const std::function<bool(const std::u16string& name)>& isLicence) {
    const UniqueHandle opened(
        CreateFileW(ExtendedLengthPath(ToWide(folder)).c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened.valid()) {
        RaiseLastError(MissingName::File);
    }
    std::vector<installer::InstalledFile> licences;
    for (const FolderEntry& entry : EntriesOf(opened.get())) {
        if (IsFolderOrLink(entry.attributes) || !isLicence(FromWide(entry.name))) {
            continue;
        }
        if (auto licence = LicenceAt(opened.get(), entry)) {
            licences.push_back(std::move(*licence));
        }
    }
    return licences;
}

} // namespace windowsplatform
