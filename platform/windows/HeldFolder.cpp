#include "HeldFolder.h"

#include <windows.h>
#include <winternl.h>

#include <utility>

#include "ApplicationFolder.h"
#include "FolderRelative.h"
#include "LongPath.h"
#include "PathParts.h"
#include "SystemError.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

// Listing is a data access: an open for attributes only would not take part in sharing, and
// would not keep the folder from being renamed.
UniqueHandle OpenToHold(const std::wstring& path, DWORD flags) {
    return UniqueHandle(
        CreateFileW(ExtendedLengthPath(path).c_str(),
                    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr));
}

DWORD AttributesOf(HANDLE folder) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(folder, &information) == FALSE) {
        RaiseLastError(MissingName::File);
    }
    return information.dwFileAttributes;
}

} // namespace

HeldFolder::HeldFolder(std::wstring path, UniqueHandle folder)
    : path_(std::move(path)), folder_(std::move(folder)) {}

HeldFolder::HeldFolder(const std::wstring& path)
    : path_(path),
      folder_(OpenToHold(path, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT)) {
    if (!folder_.valid()) {
        RaiseLastError(MissingName::File);
    }
    const DWORD attributes = AttributesOf(folder_.get());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw installer::PathNotFound(); // as a path through it would be
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        !SamePath(FinalPathOf(folder_.get()), path)) {
        throw installer::Redirected();
    }
}

void HeldFolder::keep(const std::wstring& name) {
    // Reading is a data access, so the open takes part in sharing, as listing the folder does.
    kept_ = OpenInFolder(folder_.get(), name,
                         {FILE_READ_DATA, FILE_SHARE_READ, FILE_OPEN, FILE_NON_DIRECTORY_FILE});
    if (!kept_.valid()) {
        RaiseLastError(MissingName::File);
    }
}

HeldFolder HeldFolder::Reached(const std::wstring& path) {
    UniqueHandle folder = OpenToHold(path, FILE_FLAG_BACKUP_SEMANTICS);
    if (!folder.valid()) {
        RaiseWriteError(GetLastError());
    }
    if ((AttributesOf(folder.get()) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw installer::PathNotFound(); // as a path through it would be
    }
    return HeldFolder(path, std::move(folder));
}

} // namespace windowsplatform
