#include <windows.h>

#include <string>

#include "CommandLineSystem.h"
#include "InUseRetry.h"
#include "LongPath.h"
#include "NativePath.h"
#include "SignalHold.h"
#include "SystemError.h"

namespace windowsplatform {

bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun) {
    const std::wstring path = ExtendedLengthPath(ToWide(destination));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return false;
        }
        RaiseSystemError(error);
    }
    // A symbolic link to a folder is a folder here too: DeleteFileW would not remove it.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    // The copy does not replace a read-only licence; neither is it removed.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw installer::ReadOnly();
    }
    if (dryRun) {
        return true;
    }
    // From here a console event waits until the removal is done, and, when the command line
    // reports it, recorded and printed: a licence removed is never left without its record.
    const SignalHold events;
    // DeleteFileW removes a symbolic link itself, never its target.
    try {
        RetryWhileInUse([&path] { return DeleteFileW(path.c_str()) != FALSE; });
    } catch (const installer::FileNotFound&) {
        return false;
    }
    return true;
}

void MakeRemovalDurable(const std::u16string& /*destination*/) {}

} // namespace windowsplatform
