#include <windows.h>

#include <string>

#include "FolderRelative.h"
#include "HeldFolder.h"
#include "InUseRetry.h"
#include "InstalledLicence.h"
#include "LongPath.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SignalHold.h"
#include "SystemError.h"
#include "UniqueHandle.h"

namespace windowsplatform {

namespace {

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a name that is no file on a disk is, as the Linux side tells a FIFO or a device.
installer::FileKind KindOfType(DWORD type) {
    switch (type) {
    case FILE_TYPE_PIPE:
        return installer::FileKind::Fifo;
    case FILE_TYPE_CHAR:
        return installer::FileKind::Device;
    default:
        return installer::FileKind::Other;
    }
}

} // namespace

bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun) {
    const std::wstring path = ExtendedLengthPath(ToWide(destination));
    // The folder is held and every step names the licence relative to its handle.
    const HeldFolder folder = HeldFolder::Reached(FolderWithSeparator(path));
    const std::wstring name = NameOf(path);
    // FILE_OPEN_REPARSE_POINT: a symbolic link is opened, and removed, as itself, as on Linux.
    const UniqueHandle licence =
        OpenInFolder(folder.handle(), name,
                     {FILE_READ_ATTRIBUTES, kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT});
    if (!licence.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return false;
        }
        RaiseSystemError(error, MissingName::File);
    }
    // Before anything else is asked of it: Wine answers other questions about a FIFO with
    // ERROR_INVALID_PARAMETER.
    const DWORD type = GetFileType(licence.get());
    if (type != FILE_TYPE_DISK) {
        throw installer::NotRegularFile(KindOfType(type));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(licence.get(), &information) == FALSE) {
        RaiseLastError(MissingName::File);
    }
    // A symbolic link to a folder is a folder here too, as on Linux.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    // Wine opens the file that a link leads to even when asked for the link: that file is never
    // removed, and the link, which cannot be reached through a handle there, stays.
    if (!IsEntryOf(licence.get(), folder.handle(), name)) {
        throw installer::Redirected();
    }
    // The copy does not replace a read-only licence; neither is it removed.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw installer::ReadOnly();
    }
    if (dryRun) {
        return true;
    }
    // From here a console event waits until the removal is done, and, when the command line
    // reports it, recorded and printed: a licence removed is never left without its record.
    const SignalHold events;
    // The one place where the licence goes: the entry checked above, reopened for deletion from
    // its own handle (Windows reopens the open file itself; Wine looks its name up again, hence
    // the second check) and removed when that handle closes at the end of this block. A product
    // that holds it open is waited for a moment.
    {
        UniqueHandle removed;
        try {
            RetryWhileInUse([&] {
                removed = UniqueHandle(
                    ReOpenFile(licence.get(), DELETE, kShareAll, FILE_FLAG_OPEN_REPARSE_POINT));
                return removed.valid();
            });
        } catch (const installer::FileNotFound&) {
            return false;
        }
        // A link put in its place meanwhile would lead elsewhere.
        if (!IsEntryOf(removed.get(), folder.handle(), name)) {
            throw installer::Redirected();
        }
        if (!DeleteWhenClosed(removed.get())) {
            RaiseLastError(MissingName::File);
        }
    }
    return true;
}

void MakeRemovalDurable(const std::u16string& /*destination*/) {}

} // namespace windowsplatform
