#pragma once

// The helper's write of one licence into the program's own folder. The same on Linux
// (platform/linux/OwnFolder.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <cstdint>
#include <optional>
#include <string>

#include "Elevation.h"
#include "HeldFolder.h"
#include "installer/ByteSource.h"

namespace windowsplatform {

// The program's own folder, for the privileged helper's write of one licence into it.
class OwnFolder {
public:
    // The folder of the program file's final path, held open until this is destroyed, with the
    // program's own file kept in it (HeldFolder): it can be neither renamed, removed, nor emptied
    // and made a junction meanwhile, and the write goes through its handle. Raises the fault when
    // it cannot be held.
    OwnFolder();

    // The folder in the core's form.
    std::optional<std::u16string> path() const;

    // Replaces the licence name (one name, checked by the name rule) in the folder atomically by
    // exactly size bytes of input (WriteFileReplacing into the held folder); true when it
    // replaced an earlier file.
    bool replace(const std::u16string& name, std::uint64_t size,
                 const installer::ByteSource& input) const;

private:
    HeldFolder folder_;
};

// The largest licence that the helper's write can take: what its command line can carry.
inline constexpr std::uint64_t kLargestWrittenLicence = kLargestLicenceWithConsent;

} // namespace windowsplatform
