#include "FolderRelative.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "PathParts.h"

namespace windowsplatform {

namespace {

// The counted form of name that the ntdll calls take.
UNICODE_STRING CountedName(const std::wstring& name) {
    UNICODE_STRING counted{};
    const auto bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    counted.Length = bytes;
    counted.MaximumLength = bytes;
    counted.Buffer = const_cast<wchar_t*>(name.c_str());
    return counted;
}

// The path of an open file or folder on its volume ("\\Apps\\Tool\\x"), as the system names it now;
// empty when it cannot be asked.
std::wstring VolumePathOf(HANDLE file) {
    std::vector<LONGLONG> buffer(
        (sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t)) / sizeof(LONGLONG) + 1);
    const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(LONGLONG));
    if (GetFileInformationByHandleEx(file, FileNameInfo, buffer.data(), size) == FALSE) {
        return {};
    }
    const auto* information = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
    return {information->FileName, information->FileNameLength / sizeof(wchar_t)};
}

bool Succeeded(NTSTATUS status) {
    if (status >= 0) {
        return true;
    }
    SetLastError(RtlNtStatusToDosError(status));
    return false;
}

} // namespace

UniqueHandle OpenInFolder(HANDLE folder, const std::wstring& name, const RelativeOpen& open) {
    // A name longer than a counted string holds is no name in a folder.
    if (name.empty() || name.size() > 32767) {
        SetLastError(ERROR_INVALID_NAME);
        return UniqueHandle();
    }
    UNICODE_STRING counted = CountedName(name);
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &counted, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK result{};
    HANDLE file = nullptr;
    // SYNCHRONIZE and synchronous I/O make the handle work with ReadFile and WriteFile as
    // CreateFileW's do.
    const NTSTATUS status = NtCreateFile(
        &file, open.access | SYNCHRONIZE, &attributes, &result, nullptr, FILE_ATTRIBUTE_NORMAL,
        open.share, open.disposition, open.options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (!Succeeded(status)) {
        return UniqueHandle();
    }
    return UniqueHandle(file);
}

bool RenameIntoFolder(HANDLE file, HANDLE folder, const std::wstring& name) {
    // SetFileInformationByHandle refuses a RootDirectory (ERROR_INVALID_PARAMETER, seen under
    // Wine): the ntdll call takes it.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFORMATION) +
                                      name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = folder;
    rename->FileNameLength = static_cast<ULONG>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    IO_STATUS_BLOCK result{};
    return Succeeded(NtSetInformationFile(file, &result, rename, static_cast<ULONG>(buffer.size()),
                                          FileRenameInformation));
}

bool IsEntryOf(HANDLE file, HANDLE folder, const std::wstring& name) {
    const std::wstring folderPath = VolumePathOf(folder);
    const std::wstring filePath = VolumePathOf(file);
    const bool root = !folderPath.empty() && folderPath.back() == L'\\';
    return !folderPath.empty() && !filePath.empty() &&
           SamePath(filePath, folderPath + (root ? L"" : L"\\") + name);
}

bool DeleteWhenClosed(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

std::vector<FolderEntry> EntriesOf(HANDLE folder) {
    std::vector<FolderEntry> entries;
    // Aligned for the records that the system writes into it.
    constexpr std::size_t kListingBytes = std::size_t{64} * 1024;
    std::vector<LONGLONG> buffer(kListingBytes / sizeof(LONGLONG));
    const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(LONGLONG));
    // The first read starts over, whatever an earlier listing of this handle left.
    FILE_INFO_BY_HANDLE_CLASS next = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, next, buffer.data(), size) != FALSE) {
        next = FileIdBothDirectoryInfo;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (std::size_t offset = 0;;) {
            FILE_ID_BOTH_DIR_INFO record{};
            std::memcpy(&record, bytes + offset, offsetof(FILE_ID_BOTH_DIR_INFO, FileName));
            std::wstring name(record.FileNameLength / sizeof(wchar_t), L'\0');
            std::memcpy(name.data(), bytes + offset + offsetof(FILE_ID_BOTH_DIR_INFO, FileName),
                        record.FileNameLength);
            if (name != L"." && name != L"..") {
                const FILETIME lastWrite{static_cast<DWORD>(record.LastWriteTime.LowPart),
                                         static_cast<DWORD>(record.LastWriteTime.HighPart)};
                entries.push_back({std::move(name), record.FileAttributes,
                                   static_cast<std::uint64_t>(record.EndOfFile.QuadPart),
                                   lastWrite});
            }
            if (record.NextEntryOffset == 0) {
                break;
            }
            offset += record.NextEntryOffset;
        }
    }
    return entries;
}

} // namespace windowsplatform
