#include "Files.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "SignalHold.h"
#include "SystemError.h"
#include "installer/Errors.h"

namespace gtkplatform {

namespace {

constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
constexpr int kTemporaryNameAttempts = 100;
// Whoever installs it and whatever the umask: everybody may read a licence, the products run as
// ordinary users.
constexpr mode_t kNewLicenceMode = 0644;
constexpr mode_t kNewFolderMode = 0755;

// The licence folder, opened once: every step of the copy names its files relative to it, so
// the folder cannot change between the steps, and the length of its path does not matter.
struct DestinationFolder {
    FileDescriptor folder;
    std::string name;      // the destination's own name in the folder
    bool syncable = false; // opened for reading, so fsync works on it
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DestinationFolder OpenDestinationFolder(const std::string& destination) {
    DestinationFolder result;
    result.name = NameOf(destination);
    if (result.name.empty() || result.name == "." || result.name == "..") {
        installer::RaiseError(installer::kBadFileName);
    }
    const std::string folder = FolderOf(destination);
    result.folder = FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    result.syncable = result.folder.valid();
    if (!result.folder.valid() && errno == EACCES) {
        // A folder that may be written but not listed: still usable, only not synced.
        result.folder = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!result.folder.valid()) {
        RaiseErrno(errno, MissingName::Path);
    }
    return result;
}

// Opens the source for reading without ever opening anything but a regular file: opening a FIFO
// wakes its writer, opening a terminal or a device may change it. An O_PATH descriptor has no
// such effect; its type is checked first, and then the very file it names is opened for reading.
FileDescriptor OpenRegularSource(const std::string& source, struct stat& status) {
    const FileDescriptor located(::open(source.c_str(), O_PATH | O_CLOEXEC));
    if (!located.valid() || ::fstat(located.get(), &status) != 0) {
        RaiseErrno(errno, MissingName::File);
    }
    if (!S_ISREG(status.st_mode)) {
        installer::RaiseError(installer::kPathFileAccessError);
    }
    // Through /proc the name leads to the open file, not to whatever the path names by now; the
    // open checks the read permission as any open does.
    const std::string reopened = "/proc/self/fd/" + std::to_string(located.get());
    FileDescriptor input(::open(reopened.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!input.valid() && errno == ENOENT) {
        // No /proc (a bare chroot): open the path again, without waiting, and make sure that it
        // is still the same file.
        input =
            FileDescriptor(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat again {};
        if (input.valid() && (::fstat(input.get(), &again) != 0 || again.st_dev != status.st_dev ||
                              again.st_ino != status.st_ino)) {
            installer::RaiseError(installer::kPathFileAccessError);
        }
    }
    if (!input.valid()) {
        RaiseErrno(errno, MissingName::File);
    }
    return input;
}

// A destination that may not be written is never replaced, although the rename could: a file
// without any write permission is read-only, as a read-only file on Windows, also for root.
// True when an earlier regular file is replaced; its status is then in earlier.
bool ExamineEarlierDestination(const DestinationFolder& destination, struct stat& earlier) {
    if (::fstatat(destination.folder.get(), destination.name.c_str(), &earlier, 0) != 0) {
        return false; // a new file; the folder decides
    }
    if (S_ISREG(earlier.st_mode) && (earlier.st_mode & 0222) == 0) {
        installer::RaiseError(installer::kPermissionDenied);
    }
    if (::faccessat(destination.folder.get(), destination.name.c_str(), W_OK, 0) != 0) {
        RaiseWriteError(errno);
    }
    return S_ISREG(earlier.st_mode);
}

// A short name, so that it fits wherever the destination's name fits.
std::string TemporaryName(std::mt19937_64& generator) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".~al";
    for (int index = 0; index < 6; ++index) {
        name += kLetters[pick(generator)];
    }
    return name;
}

// Removes the temporary file unless the copy got as far as renaming it.
class TemporaryFile {
public:
    // Creates a new, empty file with a name nobody else uses, in the destination's own folder so
    // that the final rename stays on one file system.
    explicit TemporaryFile(const DestinationFolder& destination)
        : folder_(destination.folder.get()) {
        std::random_device seed;
        std::mt19937_64 generator(seed());
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            name_ = TemporaryName(generator);
            file_ = FileDescriptor(
                ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (file_.valid()) {
                return;
            }
            if (errno != EEXIST) {
                RaiseWriteError(errno);
            }
        }
        installer::RaiseError(installer::kPathFileAccessError);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        file_ = FileDescriptor();
        if (!renamed_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    int descriptor() const noexcept { return file_.get(); }

    // Makes the bytes durable and closes, so that a late write error is not lost.
    void finish() {
        if (::fsync(file_.get()) != 0 || file_.close() != 0) {
            RaiseErrno(errno, MissingName::Path);
        }
    }

    // Replaces the destination in one step.
    void renameTo(const std::string& name) {
        if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
            RaiseWriteError(errno);
        }
        renamed_ = true;
    }

private:
    int folder_;
    std::string name_;
    FileDescriptor file_;
    bool renamed_ = false;
};

// A new licence is readable by all; a replaced one keeps its mode, owner and group. Owner first:
// changing it clears the set-user-ID bits, which a licence never needs (writing to a file clears
// them as well).
void SetOwnerAndMode(int file, const struct stat* earlier) {
    mode_t mode = kNewLicenceMode;
    if (earlier != nullptr) {
        mode = earlier->st_mode & 0777;
        if (::fchown(file, earlier->st_uid, earlier->st_gid) != 0) {
            // Only root may give a file away: an ordinary writer keeps the earlier group if it
            // is one of its own, and otherwise owns the licence it wrote, which is all it can do.
            (void)::fchown(file, static_cast<uid_t>(-1), earlier->st_gid);
        }
    }
    if (::fchmod(file, mode) != 0) {
        RaiseErrno(errno, MissingName::Path);
    }
}

void WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            RaiseErrno(errno, MissingName::Path);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Copies everything that from gives until its end; returns the number of bytes copied. More
// than limit bytes is refused before they are written.
std::uint64_t CopyContents(int from, int to, std::uint64_t limit) {
    std::array<char, kChunkSize> chunk;
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t count = ::read(from, chunk.data(), chunk.size());
        if (count == 0) {
            return copied;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            RaiseErrno(errno, MissingName::File);
        }
        copied += static_cast<std::uint64_t>(count);
        if (copied > limit) {
            installer::RaiseError(installer::kPathFileAccessError);
        }
        WriteAll(to, chunk.data(), static_cast<std::size_t>(count));
    }
}

// The atomic replace shared by both entry points: exactly size bytes of input go to a new
// temporary file beside the destination, which takes the destination's place by rename once it
// is complete and on disk, and once confirmInput (when given) agrees.
void ReplaceWithContents(int input, const std::string& destination, std::uint64_t size,
                         const std::function<void()>& confirmInput) {
    DestinationFolder folder = OpenDestinationFolder(destination);
    struct stat earlier {};
    const bool replacing = ExamineEarlierDestination(folder, earlier);

    // Declared before the temporary file: a signal that comes during the copy acts only once the
    // temporary file is renamed or removed.
    const SignalHold signals;
    TemporaryFile temporary(folder);
    SetOwnerAndMode(temporary.descriptor(), replacing ? &earlier : nullptr);
    if (CopyContents(input, temporary.descriptor(), size) != size) {
        installer::RaiseError(installer::kPathFileAccessError); // the input ended early
    }
    if (confirmInput) {
        confirmInput();
    }
    temporary.finish();
    // When source and destination are the same file the complete copy takes its place, so
    // nothing is lost.
    temporary.renameTo(folder.name);
    // Makes the rename itself durable; a failure here no longer endangers either file.
    if (folder.syncable) {
        ::fsync(folder.folder.get());
    }
}

bool SameTime(const timespec& first, const timespec& second) {
    return first.tv_sec == second.tv_sec && first.tv_nsec == second.tv_nsec;
}

} // namespace

void CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), kNewFolderMode) != 0) {
        // An existing folder is "Path/File access error", as MkDir reports it.
        const int number = errno == EEXIST ? installer::kPathFileAccessError
                                           : ErrorNumberForErrno(errno, MissingName::Path);
        installer::RaiseError(number);
    }
    // mkdir takes the umask away from the mode: set it as it is meant.
    if (::chmod(path.c_str(), kNewFolderMode) != 0) {
        RaiseErrno(errno, MissingName::Path);
    }
}

SourceFile::SourceFile(const std::string& path) : file_(OpenRegularSource(path, status_)) {}

std::uint64_t SourceFile::size() const noexcept {
    return static_cast<std::uint64_t>(status_.st_size);
}

void SourceFile::rewind() {
    if (::lseek(file_.get(), 0, SEEK_SET) != 0) {
        RaiseErrno(errno, MissingName::File);
    }
}

// Throws when the source changed since it was opened.
void SourceFile::requireUnchanged() const {
    struct stat now {};
    if (::fstat(file_.get(), &now) != 0 || now.st_size != status_.st_size ||
        !SameTime(now.st_mtim, status_.st_mtim)) {
        installer::RaiseError(installer::kPathFileAccessError);
    }
}

void CopyFile(const std::string& source, const std::string& destination) {
    CopyFile(SourceFile(source), destination);
}

void CopyFile(const SourceFile& source, const std::string& destination) {
    // A source that is still being written (a download, a network copy) must not be installed
    // half done: the copy holds exactly the bytes that the source had when it was opened, and
    // the source has the same size and time of change at the end.
    ReplaceWithContents(source.descriptor(), destination, source.size(),
                        [&source] { source.requireUnchanged(); });
}

void ReplaceFromStream(int input, const std::string& destination, std::uint64_t size) {
    ReplaceWithContents(input, destination, size, {});
}

} // namespace gtkplatform
