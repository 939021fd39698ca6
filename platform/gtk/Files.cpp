#include "Files.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "SystemError.h"
#include "installer/Errors.h"

namespace gtkplatform {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kTemporaryNameAttempts = 100;

// Removes the temporary file unless the copy got as far as renaming it.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(std::string path) : path_(std::move(path)) {}
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    ~TemporaryFileGuard() {
        if (!committed_) {
            ::unlink(path_.c_str());
        }
    }

    void commit() noexcept { committed_ = true; }

private:
    std::string path_;
    bool committed_ = false;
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

// Creates a new, empty file with a name nobody else uses, in the destination's own folder so
// that the final rename stays on one file system.
int CreateTemporaryFile(const std::string& destination, std::string& temporaryPath) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    const std::string prefix = FolderOf(destination) + "/." + NameOf(destination) + ".";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = prefix + std::to_string(generator() % 1000000000u) + ".tmp";
        const int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            return descriptor;
        }
        if (errno != EEXIST) {
            RaiseWriteError(errno);
        }
    }
    installer::RaiseError(installer::kPathFileAccessError);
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

// A destination that may not be written is never replaced, although the rename could: a file
// without any write permission is read-only, as a read-only file on Windows, also for root.
void RequireWritableDestination(const std::string& destination) {
    struct stat status {};
    if (::stat(destination.c_str(), &status) != 0) {
        return; // a new file; the folder decides
    }
    if (S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0) {
        installer::RaiseError(installer::kPermissionDenied);
    }
    if (::access(destination.c_str(), W_OK) != 0) {
        RaiseWriteError(errno);
    }
}

// Makes the rename itself durable; a failure here no longer endangers either file.
void SyncFolder(const std::string& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0) {
        ::fsync(descriptor.get());
    }
}

} // namespace

void CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        // An existing folder is "Path/File access error", as MkDir reports it.
        const int number = errno == EEXIST ? installer::kPathFileAccessError
                                           : ErrorNumberForErrno(errno, MissingName::Path);
        installer::RaiseError(number);
    }
}

namespace {

// The atomic replace shared by both entry points: the bytes of input go to a new temporary file
// beside the destination, which takes the destination's place by rename once it is complete and
// on disk. With an expected size, exactly that many bytes must come.
void ReplaceWithContents(int input, const std::string& destination,
                         std::optional<std::uint64_t> expectedSize) {
    std::string temporaryPath;
    FileDescriptor output(CreateTemporaryFile(destination, temporaryPath));
    TemporaryFileGuard guard(temporaryPath);

    const std::uint64_t copied =
        CopyContents(input, output.get(), expectedSize.value_or(UINT64_MAX));
    if (expectedSize && copied != *expectedSize) {
        installer::RaiseError(installer::kPathFileAccessError); // the input ended early
    }
    if (::fsync(output.get()) != 0 || output.close() != 0) {
        RaiseErrno(errno, MissingName::Path);
    }
    // Replaces the destination in one step. When source and destination are the same file the
    // complete copy takes its place, so nothing is lost.
    if (::rename(temporaryPath.c_str(), destination.c_str()) != 0) {
        RaiseWriteError(errno);
    }
    guard.commit();
    SyncFolder(FolderOf(destination));
}

} // namespace

SourceFile::SourceFile(const std::string& path)
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; anything but a regular file
    // is refused before a byte is read.
    : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    if (file_.get() < 0) {
        RaiseErrno(errno, MissingName::File);
    }
    struct stat status {};
    if (::fstat(file_.get(), &status) != 0) {
        RaiseErrno(errno, MissingName::File);
    }
    if (!S_ISREG(status.st_mode)) {
        installer::RaiseError(installer::kPathFileAccessError);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    const int flags = ::fcntl(file_.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file_.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        RaiseErrno(errno, MissingName::File);
    }
}

void SourceFile::rewind() {
    if (::lseek(file_.get(), 0, SEEK_SET) != 0) {
        RaiseErrno(errno, MissingName::File);
    }
}

void CopyFile(const std::string& source, const std::string& destination) {
    RequireWritableDestination(destination);
    const SourceFile input(source);
    ReplaceWithContents(input.descriptor(), destination, std::nullopt);
}

void CopyFile(const SourceFile& source, const std::string& destination) {
    RequireWritableDestination(destination);
    ReplaceWithContents(source.descriptor(), destination, std::nullopt);
}

void ReplaceFromStream(int input, const std::string& destination, std::uint64_t size) {
    RequireWritableDestination(destination);
    ReplaceWithContents(input, destination, size);
}

} // namespace gtkplatform
