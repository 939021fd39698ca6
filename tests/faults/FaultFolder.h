#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"

namespace faults {

using test_support::ReadFile;
using test_support::WriteFile;

// The test's temporary folder, on a subfolder of which a small tmpfs can be mounted; the tmpfs
// is unmounted before the folder is removed.
class FaultFolder : public test_support::TemporaryFolder {
public:
    FaultFolder() = default;
    FaultFolder(const FaultFolder&) = delete;
    FaultFolder& operator=(const FaultFolder&) = delete;
    ~FaultFolder();

    // Mounts a small tmpfs on a new subfolder (root only). False when mounting is not allowed.
    bool mountTmpfs(const std::string& name, const std::string& sizeOption);
    // Makes the tmpfs mounted by mountTmpfs read-only.
    bool remountReadOnly();

private:
    std::filesystem::path mountPoint_;
};

// A text of size bytes in which each byte depends on seed and position.
std::string Pattern(std::size_t size, char seed);
// Every file and folder under root, relative to it.
std::set<std::string> Tree(const std::filesystem::path& root);

} // namespace faults
