#include "InstalledLicences.h"

#include <windows.h>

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

std::int64_t SecondsSince1970(const FILETIME& time) {
    const auto ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32U) | time.dwLowDateTime);
    return (ticks - kTicksFrom1601To1970) / kTicksPerSecond;
}

bool IsFolderOrLink(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0;
}

// The licence name in folder, when it is a file: nothing for a folder or a reparse point, or for
// a name that is gone meanwhile.
std::optional<installer::InstalledFile> LicenceAt(HANDLE folder, const std::wstring& name) {
    // FILE_OPEN_REPARSE_POINT: a link put in its place is opened as itself and left out below.
    const UniqueHandle file =
        OpenInFolder(folder, name,
                     {FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                      FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT});
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_DIRECTORY) {
            return std::nullopt;
        }
        RaiseSystemError(error);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file.get(), &information) == FALSE) {
        RaiseLastError();
    }
    if (IsFolderOrLink(information.dwFileAttributes)) {
        return std::nullopt;
    }
    HANDLE handle = file.get();
    installer::InstalledFile licence;
    licence.name = FromWide(name);
    licence.size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32U) | information.nFileSizeLow;
    licence.modified = SecondsSince1970(information.ftLastWriteTime);
    licence.sha256 = Sha256Of(
        [handle](char* buffer, std::size_t size) { return ReadUpTo(handle, buffer, size); });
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
        RaiseLastError();
    }
    std::vector<installer::InstalledFile> licences;
    for (const FolderEntry& entry : EntriesOf(opened.get())) {
        if (IsFolderOrLink(entry.attributes) || !isLicence(FromWide(entry.name))) {
            continue;
        }
        if (auto licence = LicenceAt(opened.get(), entry.name)) {
            licences.push_back(std::move(*licence));
        }
    }
    return licences;
}

} // namespace windowsplatform
