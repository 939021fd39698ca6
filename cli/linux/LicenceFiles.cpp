#include "LicenceFiles.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ApplicationFolder.h"
#include "Failure.h"
#include "FileDescriptor.h"
#include "FileKind.h"
#include "Files.h"
#include "GlibPointers.h"
#include "NativePath.h"
#include "SystemError.h"

namespace cli {

namespace {

constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

std::string SystemText(int errnoValue) {
    return g_strerror(errnoValue);
}

// The system's text for a failed system call of the backend, its run-time error's description
// otherwise.
std::string ReasonOf(const pathtext::RuntimeError& error) {
    if (const auto* systemError = dynamic_cast<const linuxplatform::SystemError*>(&error)) {
        return SystemText(systemError->errnoValue());
    }
    return error.what();
}

// Reads until size bytes are there or the file ends; returns the number read, -1 on an error.
ssize_t ReadUpTo(int descriptor, char* buffer, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        const ssize_t count = ::read(descriptor, buffer + total, size - total);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(total);
}

std::u16string CorePathOf(const std::string& nativePath, const std::string& what) {
    try {
        return linuxplatform::FromNativePath(nativePath);
    } catch (const pathtext::RuntimeError&) {
        throw Failure(what + " cannot be expressed as a licence path: it is not valid UTF-8 or "
                             "holds a \"\\\"");
    }
}

} // namespace

std::u16string ProgramFolder() {
    std::string folder;
    try {
        folder = linuxplatform::ApplicationFolder();
    } catch (const pathtext::RuntimeError& error) {
        throw Failure(std::string("the program's folder cannot be found: ") + ReasonOf(error));
    }
    return CorePathOf(folder, "the program's folder " + folder);
}

std::u16string ExistingFolder(const std::string& folder) {
    // The licence folder's real path, as the program's own folder is one.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        throw Failure("licence folder " + folder + ": " + SystemText(errno));
    }
    struct stat status {};
    if (::stat(resolved.get(), &status) != 0) {
        throw Failure("licence folder " + folder + ": " + SystemText(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw Failure("licence folder " + folder + " is not a folder");
    }
    return CorePathOf(resolved.get(), "licence folder " + folder);
}

std::u16string FullPath(const std::string& file) {
    // The Open dialog gives a full path; "." and ".." are resolved as text, links are kept.
    const linuxplatform::GMemory<gchar> full(g_canonicalize_filename(file.c_str(), nullptr));
    return CorePathOf(full.get(), "its path");
}

struct LicenceSource::Open {
    explicit Open(const std::string& file) : source(file) {}
    linuxplatform::SourceFile source;
};

LicenceSource::LicenceSource(const std::string& file) {
    try {
        open_ = std::make_unique<Open>(file);
    } catch (const linuxplatform::NotRegularFile& error) {
        if (S_ISDIR(error.mode())) {
            throw Failure("it is a folder, not a licence file");
        }
        throw Failure(std::string("it is ") + KindOf(error.mode()) + ", not a regular file");
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
}

LicenceSource::~LicenceSource() = default;

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) {
    const struct stat& sourceStatus = open_->source.status();
    // A destination that cannot be read or is no regular file is not the same: the copy decides.
    // It is opened without following a last link and without waiting, and read only when it is
    // a regular file.
    const linuxplatform::FileDescriptor target(
        ::open(NativeText(destination).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat targetStatus {};
    if (!target.valid() || ::fstat(target.get(), &targetStatus) != 0 ||
        !S_ISREG(targetStatus.st_mode)) {
        return false;
    }
    if (sourceStatus.st_dev == targetStatus.st_dev && sourceStatus.st_ino == targetStatus.st_ino) {
        return true;
    }
    if (sourceStatus.st_size != targetStatus.st_size) {
        return false;
    }
    try {
        open_->source.rewind();
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
    const auto sourceChunk = std::make_unique<std::array<char, kChunkSize>>();
    const auto targetChunk = std::make_unique<std::array<char, kChunkSize>>();
    for (;;) {
        const ssize_t sourceCount =
            ReadUpTo(open_->source.descriptor(), sourceChunk->data(), kChunkSize);
        if (sourceCount < 0) {
            throw Failure("cannot read it: " + SystemText(errno));
        }
        const ssize_t targetCount = ReadUpTo(target.get(), targetChunk->data(), kChunkSize);
        if (targetCount != sourceCount ||
            !std::equal(sourceChunk->begin(), sourceChunk->begin() + sourceCount,
                        targetChunk->begin())) {
            return false;
        }
        if (sourceCount == 0) {
            return true;
        }
    }
}

void LicenceSource::copyTo(const std::u16string& destination) {
    const std::string target = NativeText(destination);
    try {
        open_->source.rewind();
        linuxplatform::CopyFileReplacing(open_->source, target);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + target + ": " + ReasonOf(error));
    }
}

} // namespace cli
