#include "TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/mount.h>

namespace faults {

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "applylic-faults-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (!mountPoint_.empty()) {
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

bool TemporaryFolder::mountTmpfs(const std::string& name, const std::string& sizeOption) {
    const std::filesystem::path point = path_ / name;
    std::filesystem::create_directory(point);
    if (::mount("applylic-faults", point.c_str(), "tmpfs", 0, sizeOption.c_str()) != 0) {
        return false;
    }
    mountPoint_ = point;
    return true;
}

bool TemporaryFolder::remountReadOnly() {
    return ::mount("applylic-faults", mountPoint_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Pattern(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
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
