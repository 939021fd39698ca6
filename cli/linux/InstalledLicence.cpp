#include "InstalledLicence.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Failure.h"
#include "FaultReason.h"
#include "FileDescriptor.h"
#include "Files.h"
#include "PathParts.h"
#include "SystemError.h"
#include "SystemText.h"

namespace cli {

bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun) {
    const std::string path = NativeText(destination);
    const std::string name = linuxplatform::NameOf(path);
    const auto cannotRemove = [&path](const std::string& reason) {
        return Failure("cannot remove " + path + ": " + reason);
    };
    // The folder is opened once and every step names the licence relative to it. Opened for
    // reading where it may be listed, so that the removal can be synced to disk.
    const std::string folderPath = linuxplatform::FolderOf(path);
    linuxplatform::FileDescriptor folder(
        ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool syncable = folder.valid();
    if (!folder.valid() && errno == EACCES) {
        folder = linuxplatform::FileDescriptor(
            ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.valid()) {
        throw cannotRemove(linuxplatform::SystemText(errno));
    }
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        throw cannotRemove(linuxplatform::SystemText(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw cannotRemove("it is a folder, not a licence file");
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        throw cannotRemove(std::string("it is ") +
                           KindWords(linuxplatform::KindOf(status.st_mode)) +
                           ", not a licence file");
    }
    // The copy never replaces a licence without any write permission (a read-only file on
    // Windows); neither is it removed, also by root.
    if (S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0) {
        throw cannotRemove("the licence is read-only");
    }
    if (dryRun) {
        return true;
    }
    // Without AT_REMOVEDIR a folder that took the name meanwhile is never removed.
    if (::unlinkat(folder.get(), name.c_str(), 0) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        throw cannotRemove(linuxplatform::SystemText(errno));
    }
    if (syncable && ::fsync(folder.get()) != 0) {
        throw Failure("removed " + path + ", but the folder could not be written to disk: " +
                      linuxplatform::SystemText(errno));
    }
    return true;
}

} // namespace cli
