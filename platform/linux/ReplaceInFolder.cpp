#include "ReplaceInFolder.h"

#include <cerrno>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "SignalHold.h"
#include "SystemError.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

namespace {

constexpr int kTemporaryNameAttempts = 100;
// Whoever installs it and whatever the umask: everybody may read a licence, the products run as
// ordinary users.
constexpr mode_t kNewLicenceMode = 0644;

// A destination that may not be written is never replaced, although the rename could: a file
// without any write permission is read-only, as a read-only file on Windows, also for root.
// True when an earlier regular file is replaced; its status is then in earlier.
bool RequireReplaceable(int folder, const std::string& name, struct stat& earlier) {
    if (::fstatat(folder, name.c_str(), &earlier, 0) != 0) {
        return false; // a new file; the folder decides
    }
    // The rename would fail on it only after the whole copy, and with the system's words.
    if (S_ISDIR(earlier.st_mode)) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    if (S_ISREG(earlier.st_mode) && (earlier.st_mode & 0222) == 0) {
        throw installer::ReadOnly();
    }
    if (::faccessat(folder, name.c_str(), W_OK, 0) != 0) {
        RaiseWriteError(errno);
    }
    return S_ISREG(earlier.st_mode);
}

constexpr char kTemporaryPrefix[] = ".~al";
constexpr std::size_t kTemporaryLetters = 6;
constexpr char kTemporaryLetterSet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A short name, so that it fits wherever the destination's name fits.
std::string TemporaryName(std::mt19937_64& generator) {
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kTemporaryLetterSet - 2);
    std::string name = kTemporaryPrefix;
    for (std::size_t index = 0; index < kTemporaryLetters; ++index) {
        name += kTemporaryLetterSet[pick(generator)];
    }
    return name;
}

bool IsTemporaryName(const std::string& name) {
    const std::string prefix = kTemporaryPrefix;
    return name.size() == prefix.size() + kTemporaryLetters && name.starts_with(prefix) &&
           name.find_first_not_of(kTemporaryLetterSet, prefix.size()) == std::string::npos;
}

// Removes the temporary files that copies killed before they could remove them left in the
// folder (SIGKILL, a power loss). A running copy holds a lock on its temporary file for as long
// as the file has a name, so a file that can be locked belongs to no running copy; it is removed
// only while it is locked and still the file of that name. Only regular files are opened, and a
// file this user may not open is left alone.
void RemoveLeftovers(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* const entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> owner(entries, &::closedir);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        struct stat named {};
        if (!IsTemporaryName(name) ||
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode)) {
            continue;
        }
        const FileDescriptor candidate(::openat(
            folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (!candidate.valid() || ::fstat(candidate.get(), &opened) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino ||
            ::flock(candidate.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        struct stat still {};
        if (::fstatat(folder, name.c_str(), &still, AT_SYMLINK_NOFOLLOW) == 0 &&
            still.st_dev == opened.st_dev && still.st_ino == opened.st_ino) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
}

// The file the copy writes, beside the destination so that the final rename stays on one file
// system. Where the file system allows, it is created without a name (O_TMPFILE): a copy killed
// while writing leaves nothing. It gets a name just before it replaces the destination, and it is
// locked from the start, so that RemoveLeftovers of another copy leaves it alone. The
// destructor removes the name unless the rename took it.
class TemporaryFile {
public:
    explicit TemporaryFile(int folder) : folder_(folder), generator_(std::random_device()()) {
        file_ = FileDescriptor(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (!file_.valid()) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                RaiseWriteError(errno);
            }
            // A file system without unnamed files: a named one from the start.
            createNamed();
        }
        if (::flock(file_.get(), LOCK_EX) != 0) {
            RaiseLastError(MissingName::Path);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        // Removed while still locked; the lock goes with the descriptor.
        if (!name_.empty() && !renamed_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    int descriptor() const noexcept { return file_.get(); }

    // Makes the bytes durable, so that the rename never puts an incomplete file in place.
    void finish() {
        if (::fsync(file_.get()) != 0) {
            RaiseLastError(MissingName::Path);
        }
    }

    // Replaces the destination in one step.
    void renameTo(const std::string& name) {
        if (name_.empty()) {
            linkNamed();
        }
        if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
            RaiseWriteError(errno);
        }
        renamed_ = true;
    }

private:
    void createNamed() {
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            std::string name = TemporaryName(generator_);
            file_ = FileDescriptor(
                ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (file_.valid()) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                RaiseWriteError(errno);
            }
        }
        throw installer::NoTemporaryName();
    }

    // Gives the unnamed file a name of its own: rename cannot take an unnamed file, and linkat
    // cannot replace the destination.
    void linkNamed() {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            std::string name = TemporaryName(generator_);
            int linked = ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT) {
                // No /proc: the descriptor itself, which needs CAP_DAC_READ_SEARCH.
                linked = ::linkat(file_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH);
            }
            if (linked == 0) {
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                RaiseWriteError(errno);
            }
        }
        throw installer::NoTemporaryName();
    }

    int folder_;
    std::mt19937_64 generator_;
    std::string name_; // empty while the file has no name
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
            if (::fchown(file, static_cast<uid_t>(-1), earlier->st_gid) != 0) {
                // Not even the group: the licence is the writer's own.
            }
        }
    }
    if (::fchmod(file, mode) != 0) {
        RaiseLastError(MissingName::Path);
    }
}

} // namespace

bool ReplaceInFolder(const HeldFolder& folder, const std::string& name,
                     const std::function<void(int output)>& write) {
    struct stat earlier {};
    const bool replacing = RequireReplaceable(folder.descriptor(), name, earlier);
    RemoveLeftovers(folder.descriptor());

    // Declared before the temporary file: a signal that comes during the copy acts only once the
    // temporary file is renamed or removed (and, when the command line reports the change, once
    // it is recorded and printed: HoldUntilReported).
    const SignalHold signals;
    TemporaryFile temporary(folder.descriptor());
    SetOwnerAndMode(temporary.descriptor(), replacing ? &earlier : nullptr);
    write(temporary.descriptor());
    temporary.finish();
    // When source and destination are the same file the complete copy takes its place, so
    // nothing is lost.
    temporary.renameTo(name);
    // Makes the rename itself durable; a failure here no longer endangers either file.
    folder.sync();
    return replacing;
}

} // namespace linuxplatform
