#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CommandLineText.h"
#include "FileDescriptor.h"
#include "Files.h"
#include "InstalledLicence.h"
#include "PathParts.h"
#include "SignalHold.h"
#include "SystemError.h"

namespace linuxplatform {

namespace {

// The folder of a licence, opened for reading where it may be listed, so that a removal can be
// synced to disk; otherwise for naming files in it only (O_PATH). Invalid when neither opens.
FileDescriptor OpenFolderOf(const std::string& path, bool& listable) {
    const std::string folderPath = FolderOf(path);
    FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    listable = folder.valid();
    if (!folder.valid() && errno == EACCES) {
        folder = FileDescriptor(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return folder;
}

// A symbolic link that leads to a folder is refused as the folder would be: Windows sees such a
// link as a folder, and neither is a licence file.
bool LeadsToFolder(int folder, const std::string& name) {
    struct stat target {};
    return ::fstatat(folder, name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

} // namespace

bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun) {
    const std::string path = NativeText(destination);
    const std::string name = NameOf(path);
    // The folder is opened once and every step names the licence relative to it.
    bool listable = false;
    const FileDescriptor folder = OpenFolderOf(path, listable);
    if (!folder.valid()) {
        RaiseLastError(MissingName::Path);
    }
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        RaiseLastError(MissingName::File);
    }
    if (S_ISLNK(status.st_mode) && LeadsToFolder(folder.get(), name)) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        throw installer::NotRegularFile(KindOf(status.st_mode));
    }
    // The copy never replaces a licence without any write permission (a read-only file on
    // Windows); neither is it removed, also by root.
    if (S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0) {
        throw installer::ReadOnly();
    }
    if (dryRun) {
        return true;
    }
    // From here a signal waits until the removal is done, and, when the command line reports it,
    // recorded and printed: a licence removed is never left without its record.
    const SignalHold signals;
    // Without AT_REMOVEDIR a folder that took the name meanwhile is never removed.
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        RaiseLastError(MissingName::File);
    }
    return true;
}

void MakeRemovalDurable(const std::u16string& destination) {
    bool listable = false;
    const FileDescriptor folder = OpenFolderOf(NativeText(destination), listable);
    if (!folder.valid()) {
        RaiseLastError(MissingName::Path);
    }
    if (listable && ::fsync(folder.get()) != 0) {
        RaiseLastError(MissingName::Path);
    }
}

} // namespace linuxplatform
