#pragma once

// The helper's write of one licence into the program's own folder. The same on Windows
// (platform/windows/OwnFolder.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "installer/ByteSource.h"

namespace linuxplatform {

// The program's own folder, for the privileged helper's write of one licence into it.
class OwnFolder {
public:
    // Raises the fault when the folder cannot be found.
    OwnFolder();

    // The folder in the core's form; nothing when its path has none.
    std::optional<std::u16string> path() const;

    // Replaces the licence name (one name, checked by the name rule) in the folder atomically by
    // exactly size bytes of input (WriteFileReplacing); true when it replaced an earlier file.
    bool replace(const std::u16string& name, std::uint64_t size,
                 const installer::ByteSource& input) const;

private:
    std::string folder_;
};

// The largest licence that the helper's write can take: standard input carries any size, so only
// the command's own limit for a licence applies.
inline constexpr std::uint64_t kLargestWrittenLicence = std::numeric_limits<std::uint64_t>::max();

} // namespace linuxplatform
