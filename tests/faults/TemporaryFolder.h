#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace faults {

// A folder of its own under the system's temporary folder, removed with everything in it
// (and anything mounted on it) when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const noexcept { return path_; }

    // Mounts a small tmpfs on a new subfolder (root only). False when mounting is not allowed.
    bool mountTmpfs(const std::string& name, const std::string& sizeOption);
    // Makes the tmpfs mounted by mountTmpfs read-only.
    bool remountReadOnly();

private:
    std::filesystem::path path_;
    std::filesystem::path mountPoint_;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);
// A text of size bytes in which each byte depends on seed and position.
std::string Pattern(std::size_t size, char seed);
// Every file and folder under root, relative to it.
std::set<std::string> Tree(const std::filesystem::path& root);

} // namespace faults
