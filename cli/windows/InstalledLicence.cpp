#include "InstalledLicence.h"

#include <windows.h>

#include <string>

#include "Failure.h"
#include "LongPath.h"
#include "NativePath.h"
#include "SystemError.h"
#include "SystemText.h"

namespace cli {

namespace {

// As long as the copy tries a replace again that an antivirus or indexer holds up.
constexpr ULONGLONG kRemoveRetryMilliseconds = 1000;
constexpr DWORD kRemoveRetryPauseMilliseconds = 25;

} // namespace

bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun) {
    const std::wstring path =
        windowsplatform::ExtendedLengthPath(windowsplatform::ToWide(destination));
    const std::string shown = NativeText(destination);
    const auto cannotRemove = [&shown](const std::string& reason) {
        return Failure("cannot remove " + shown + ": " + reason);
    };
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return false;
        }
        throw cannotRemove(windowsplatform::SystemText(error));
    }
    // A symbolic link to a folder is a folder here too: DeleteFileW would not remove it.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw cannotRemove("it is a folder, not a licence file");
    }
    // The copy does not replace a read-only licence; neither is it removed.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw cannotRemove("the licence is read-only");
    }
    if (dryRun) {
        return true;
    }
    // DeleteFileW removes a symbolic link itself, never its target. An antivirus or indexer
    // that holds the file for a moment is waited for, as the copy's replace does.
    const ULONGLONG start = GetTickCount64();
    while (DeleteFileW(path.c_str()) == FALSE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return false;
        }
        const bool passing = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!passing || GetTickCount64() - start >= kRemoveRetryMilliseconds) {
            throw cannotRemove(windowsplatform::SystemText(error));
        }
        Sleep(kRemoveRetryPauseMilliseconds);
    }
    return true;
}

} // namespace cli
