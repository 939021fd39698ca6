#pragma once

// File operations on native paths, failing with the core's run-time errors.

#include <cstdint>
#include <string>

#include <sys/stat.h>

#include "FileDescriptor.h"
#include "installer/BoundedCopy.h"
#include "installer/ByteSource.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

// What a file of this mode is when it is no regular file.
installer::FileKind KindOf(mode_t mode) noexcept;

// Which symbolic links a chosen file's path may hold, in any part: any (a user's own choice), or
// only root's (a program running as root, which must not read what another user's link points
// to: installer::ForeignLink; see LocateFollowingOnlyRootsLinks).
enum class SourceLinks { FollowAny, FollowOnlyRoots };

// A chosen file, opened for reading with this user's own rights, once: every check and the copy
// use this open file, never the name again. Only a regular file is opened: a device is refused
// (installer::IsDevice, 75) and a folder, a FIFO or a socket (installer::NotRegularFile, 75)
// without being opened, and a missing or unreadable file fails as the copy does.
class SourceFile {
public:
    explicit SourceFile(const std::string& path, SourceLinks links = SourceLinks::FollowAny);

    int descriptor() const noexcept { return file_.get(); }
    // The status when it was opened.
    const struct stat& status() const noexcept { return status_; }
    // The size when it was opened.
    std::uint64_t size() const noexcept;
    // The file's bytes from its first one. Every reader of the file starts here, so none depends
    // on where another left it; one reader at a time.
    installer::ByteSource bytesFromStart() const;
    // Hands exactly the bytes the file had when it was opened, from its first, to write: a file
    // that is shorter or longer by now, or that changed meanwhile, is refused
    // (installer::SourceChanged, 75).
    void copyContents(const installer::ByteSink& write) const;
    // Refuses (installer::SourceChanged, 75) a source whose size or time of change differ from
    // when it was opened.
    void requireUnchanged() const;
    // True when path names a regular file that holds exactly this file's bytes, or this file
    // itself. A path that cannot be opened or read, that is no regular file, or that is a
    // symbolic link (whatever it leads to), is not the same; it is opened without waiting and
    // without following a link, and read only when it is a regular file. Reads this file from
    // its first byte; a failed read of it raises the copy's error.
    bool holdsSameBytesAs(const std::string& path) const;

private:
    void rewind() const;

    struct stat status_ {};
    FileDescriptor file_;
};

// Creates exactly one folder: fails when it exists already (75) or its parent is missing (76).
// The new folder is 0755 whatever the umask.
void CreateOneFolder(const std::string& path);

// Copies source over destination in one atomic step: the bytes go to a new temporary file in
// the destination's folder, which replaces the destination by rename only once it is complete
// and on disk. On any failure the temporary file is removed and an earlier destination stays.
// The temporary file has no name until it is complete (O_TMPFILE where the file system has it),
// and it is locked while it has one: a copy that was killed leaves at most a short window's
// named file, which the next copy into the folder removes unless a running copy holds it.
// A read-only destination (no write permission bit, or not writable for this user) is refused,
// and so is a folder of the destination's name (installer::NotRegularFile, 75).
// Only a regular file is opened as the source (a FIFO or a device is refused without being
// opened), and a source that changes while it is copied is refused (installer::SourceChanged, 75).
// A new destination is 0644 whatever the umask; a replaced one keeps its mode, and its owner and
// group as far as the writer may set them. SIGINT, SIGTERM and SIGHUP wait until the temporary file
// is renamed or removed. The folder is opened once and the temporary name is short, so a
// destination whose path is as long as the system allows is installed too. When the folder or the
// destination refuses this user the write, the error is an installer::WriteRefused. Returns true
// when it replaced an earlier file of the destination's name.
bool CopyFileReplacing(const std::string& source, const std::string& destination);

// The same from a source opened already, from its first byte.
bool CopyFileReplacing(const SourceFile& source, const std::string& destination);

// Installs exactly size bytes read from input (such as the standard input of a helper started by
// another process) at destination, with the same atomic replace, temporary files and read-only
// rule as CopyFileReplacing; the bytes are written as they come. An input that ends early or
// holds more is refused (installer::WrongInputLength, 75), and an earlier destination stays as
// it was. Mode, owner and signals as for CopyFileReplacing.
// A size larger than a licence can be (installer::kLargestLicence) is refused before the input
// is read (installer::TooLarge, 75).
bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const std::string& destination);

} // namespace linuxplatform
