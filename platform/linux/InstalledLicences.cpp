#include "InstalledLicences.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Checksum.h"
#include "CommandLineSystem.h"
#include "FileDescriptor.h"
#include "ReadAndWrite.h"
#include "SystemError.h"

namespace linuxplatform {

namespace {

struct CloseListing {
    void operator()(DIR* listing) const noexcept { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, CloseListing>;

// The names in folder (without "." and ".."), read through its own descriptor.
std::vector<std::string> NamesIn(int folder) {
    // closedir closes the descriptor it was given: the listing gets one of its own.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        RaiseLastError(MissingName::Path);
    }
    const Listing listing(::fdopendir(own));
    if (!listing) {
        const int error = errno;
        ::close(own);
        RaiseSystemError(error, MissingName::Path);
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr) {
            if (errno != 0) {
                RaiseLastError(MissingName::Path);
            }
            return names;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
}

// The fault of a failed system call, kept for the listing rather than raised.
std::exception_ptr FaultOf(int error) {
    try {
        RaiseSystemError(error, MissingName::File);
    } catch (...) {
        return std::current_exception();
    }
}

// The licence name in folder, when it is a regular file: nothing for anything else, or for a
// name that is gone or was swapped for a link meanwhile. One that cannot be opened is listed with
// the fault of its open.
std::optional<installer::InstalledFile> LicenceAt(int folder, const std::string& name,
                                                  const std::u16string& coreName) {
    struct stat listed {};
    if (::fstatat(folder, name.c_str(), &listed, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        RaiseLastError(MissingName::File);
    }
    if (!S_ISREG(listed.st_mode)) {
        return std::nullopt;
    }
    installer::InstalledFile licence;
    licence.name = coreName;
    licence.size = static_cast<std::uint64_t>(listed.st_size);
    licence.modified = static_cast<std::int64_t>(listed.st_mtim.tv_sec);
    // O_NOFOLLOW: a link put in its place is not opened; O_NONBLOCK: nor does a FIFO make the
    // open wait.
    const FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT || errno == ELOOP) {
            return std::nullopt;
        }
        licence.unread = FaultOf(errno);
        return licence;
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) {
        licence.unread = FaultOf(errno);
        return licence;
    }
    if (!S_ISREG(opened.st_mode)) {
        return std::nullopt;
    }
    licence.size = static_cast<std::uint64_t>(opened.st_size);
    licence.modified = static_cast<std::int64_t>(opened.st_mtim.tv_sec);
    const int descriptor = file.get();
    installer::TakeChecksum(
        licence,
        [descriptor](char* buffer, std::size_t size) { return ReadUpTo(descriptor, buffer, size); },
        Sha256Of);
    return licence;
}

} // namespace

std::vector<installer::InstalledFile>
InstalledLicences(const std::u16string& folder,
                  const std::function<bool(const std::u16string& name)>& isLicence) {
    const FileDescriptor opened(
        ::open(NativeText(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid()) {
        RaiseLastError(MissingName::Path);
    }
    std::vector<installer::InstalledFile> licences;
    for (const std::string& name : NamesIn(opened.get())) {
        const std::optional<std::u16string> coreName = CoreText(name);
        if (!coreName || !isLicence(*coreName)) {
            continue;
        }
        if (auto licence = LicenceAt(opened.get(), name, *coreName)) {
            licences.push_back(std::move(*licence));
        }
    }
    return licences;
}

} // namespace linuxplatform
