/*
 * Gives the fault tests a tmpfs inside their temporary folder that they can fill up or turn
 * read-only, along with byte patterns and folder listings to compare. mountTmpfs must succeed
 * before remountReadOnly, which works on the mount point it records.
 */
#include "FaultFolder.h"

#include <sys/mount.h>

namespace faults {

FaultFolder::~FaultFolder() {
    if (!mountPoint_.empty()) {
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
}

bool FaultFolder::mountTmpfs(const std::string& name, const std::string& sizeOption) {
    const std::filesystem::path point = path() / name;
    std::filesystem::create_directory(point);
    if (::mount("applylic-faults", point.c_str(), "tmpfs", 0, sizeOption.c_str()) != 0) {
        return false;
    }
    // Set only after the mount succeeded: the destructor unmounts whatever is recorded here.
    mountPoint_ = point;
    return true;
}

bool FaultFolder::remountReadOnly() {
    return ::mount("applylic-faults", mountPoint_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

std::string Pattern(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // i / 4093 breaks the 256-byte period of i * 131. Seed 'a' (97) starts with 679 & 0xFF =
        // 167, then 42.
        bytes[i] =
            static_cast<char>((i * 131 + static_cast<std::size_t>(seed) * 7 + i / 4093) & 0xFF);
    }
    return bytes;
}

std::set<std::string> Tree(const std::filesystem::path& root) {
    std::set<std::string> entries;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        entries.insert(std::filesystem::relative(it->path(), root).string());
    }
    return entries;
}

} // namespace faults
