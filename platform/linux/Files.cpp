#include "Files.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "HeldFolder.h"
#include "PathParts.h"
#include "ReadAndWrite.h"
#include "ReplaceInFolder.h"
#include "RootsLinks.h"
#include "SystemError.h"
#include "installer/BoundedCopy.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

namespace {

// Whoever creates it and whatever the umask: everybody may reach the licences in it.
constexpr mode_t kNewFolderMode = 0755;

// A chosen file that is no regular file, refused by what it is.
[[noreturn]] void RefuseNotRegular(mode_t mode) {
    const installer::FileKind kind = KindOf(mode);
    if (kind == installer::FileKind::Device) {
        throw installer::IsDevice();
    }
    throw installer::NotRegularFile(kind);
}

// Opens the source for reading without ever opening anything but a regular file: opening a FIFO
// wakes its writer, opening a terminal or a device may change it. An O_PATH descriptor has no
// such effect; its type is checked first, and then the very file it names is opened for reading.
// The name is looked up once: whatever it names afterwards is never read.
FileDescriptor OpenRegularSource(const std::string& source, SourceLinks links,
                                 struct stat& status) {
    const FileDescriptor located(links == SourceLinks::FollowOnlyRoots
                                     ? LocateFollowingOnlyRootsLinks(source)
                                     : FileDescriptor(::open(source.c_str(), O_PATH | O_CLOEXEC)));
    if (!located.valid() || ::fstat(located.get(), &status) != 0) {
        RaiseLastError(MissingName::File);
    }
    if (!S_ISREG(status.st_mode)) {
        RefuseNotRegular(status.st_mode);
    }
    // Through /proc the name leads to the open file, not to whatever the path names by now; the
    // open checks the read permission as any open does.
    const std::string reopened = "/proc/self/fd/" + std::to_string(located.get());
    FileDescriptor input(::open(reopened.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!input.valid() && errno == ENOENT) {
        // No /proc (a bare chroot): the name is opened once more, without waiting, and read only
        // when it still leads to the file located above; by now it may lead elsewhere, even,
        // run as root, past another user's link.
        input =
            FileDescriptor(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat opened {};
        if (input.valid()) {
            if (::fstat(input.get(), &opened) != 0) {
                RaiseLastError(MissingName::File);
            }
            if (!S_ISREG(opened.st_mode)) {
                RefuseNotRegular(opened.st_mode);
            }
            if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
                throw installer::SourceChanged();
            }
        }
    }
    if (!input.valid()) {
        RaiseLastError(MissingName::File);
    }
    return input;
}

// The atomic replace of the destination: the name checked, the folder held, and write filling the
// file that takes the destination's place.
bool ReplaceAt(const std::string& destination, const std::function<void(int output)>& write) {
    const std::string name = NameOf(destination);
    if (name.empty() || name == "." || name == "..") {
        throw installer::BadFileName();
    }
    return ReplaceInFolder(HeldFolder::Reached(FolderOf(destination)), name, write);
}

bool SameTime(const timespec& first, const timespec& second) {
    return first.tv_sec == second.tv_sec && first.tv_nsec == second.tv_nsec;
}

} // namespace

installer::FileKind KindOf(mode_t mode) noexcept {
    if (S_ISDIR(mode)) {
        return installer::FileKind::Folder;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return installer::FileKind::Device;
    }
    if (S_ISFIFO(mode)) {
        return installer::FileKind::Fifo;
    }
    if (S_ISSOCK(mode)) {
        return installer::FileKind::Socket;
    }
    return installer::FileKind::Other;
}

void CreateOneFolder(const std::string& path) {
    if (::mkdir(path.c_str(), kNewFolderMode) != 0) {
        if (errno == EEXIST) {
            throw installer::FolderExists();
        }
        RaiseLastError(MissingName::Path);
    }
    // mkdir takes the umask away from the mode: set it as it is meant.
    if (::chmod(path.c_str(), kNewFolderMode) != 0) {
        RaiseLastError(MissingName::Path);
    }
}

SourceFile::SourceFile(const std::string& path, SourceLinks links)
    : file_(OpenRegularSource(path, links, status_)) {}

std::uint64_t SourceFile::size() const noexcept {
    return static_cast<std::uint64_t>(status_.st_size);
}

void SourceFile::rewind() const {
    if (::lseek(file_.get(), 0, SEEK_SET) != 0) {
        RaiseLastError(MissingName::File);
    }
}

// Throws when the source changed since it was opened.
void SourceFile::requireUnchanged() const {
    struct stat now {};
    if (::fstat(file_.get(), &now) != 0 || now.st_size != status_.st_size ||
        !SameTime(now.st_mtim, status_.st_mtim)) {
        throw installer::SourceChanged();
    }
}

bool SourceFile::holdsSameBytesAs(const std::string& path) const {
    // O_NOFOLLOW: a link in the licence's place is not the same, wherever it leads (as on
    // Windows); the copy replaces the link itself.
    const FileDescriptor target(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat targetStatus {};
    if (!target.valid() || ::fstat(target.get(), &targetStatus) != 0 ||
        !S_ISREG(targetStatus.st_mode)) {
        return false;
    }
    if (status_.st_dev == targetStatus.st_dev && status_.st_ino == targetStatus.st_ino) {
        return true;
    }
    if (status_.st_size != targetStatus.st_size) {
        return false;
    }
    return installer::SameBytes(bytesFromStart(), [&target](char* buffer, std::size_t size) {
        return ReadUpTo(target.get(), buffer, size);
    });
}

installer::ByteSource SourceFile::bytesFromStart() const {
    rewind();
    return [descriptor = file_.get()](char* buffer, std::size_t size) {
        return ReadUpTo(descriptor, buffer, size);
    };
}

void SourceFile::copyContents(const installer::ByteSink& write) const {
    installer::CopyContents(bytesFromStart(), size(), write);
    requireUnchanged();
}

bool CopyFileReplacing(const std::string& source, const std::string& destination) {
    return CopyFileReplacing(SourceFile(source), destination);
}

bool CopyFileReplacing(const SourceFile& source, const std::string& destination) {
    // A source that is still being written (a download, a network copy) must not be installed
    // half done: the copy holds exactly the bytes that the source had when it was opened, and
    // the source has the same size and time of change at the end.
    return ReplaceAt(destination, [&source](int output) {
        source.copyContents(
            [output](const char* data, std::size_t count) { WriteAll(output, data, count); });
    });
}

bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const std::string& destination) {
    if (size > installer::kLargestLicence) {
        throw installer::TooLarge(size, installer::kLargestLicence);
    }
    return ReplaceAt(destination, [&input, size](int output) {
        installer::CopyExactLength(
            input, size, installer::kChunkSize,
            [output](const char* data, std::size_t count) { WriteAll(output, data, count); });
    });
}

} // namespace linuxplatform
