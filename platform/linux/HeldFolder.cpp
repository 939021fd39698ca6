#include "HeldFolder.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "SystemError.h"

namespace linuxplatform {

HeldFolder::HeldFolder(std::string path, FileDescriptor folder, bool syncable)
    : path_(std::move(path)), folder_(std::move(folder)), syncable_(syncable) {}

HeldFolder HeldFolder::Reached(const std::string& path) {
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool syncable = folder.valid();
    if (!folder.valid() && errno == EACCES) {
        // A folder that may be written but not listed: still usable, only not synced.
        folder = FileDescriptor(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.valid()) {
        RaiseLastError(MissingName::Path);
    }
    return HeldFolder(path, std::move(folder), syncable);
}

void HeldFolder::sync() const noexcept {
    if (syncable_) {
        ::fsync(folder_.get());
    }
}

} // namespace linuxplatform
