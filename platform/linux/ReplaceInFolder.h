#pragma once

// The atomic replace of one file in a held folder, every step through the folder's descriptor:
// the read-only check, the removal of temporary files that killed copies left, the temporary
// file and the rename all name their files relative to it.

#include <functional>
#include <string>

#include "HeldFolder.h"

namespace linuxplatform {

// Replaces name in folder by a new file that write fills through the descriptor it is given. A
// read-only destination (no write permission bit, also for root) is refused
// (installer::ReadOnly, 70) and a folder of that name too (installer::NotRegularFile, 75), before
// anything is created; a folder or destination that refuses this user the write is an
// installer::WriteRefused. The bytes go to a temporary file beside the destination, unnamed
// (O_TMPFILE) where the file system has it, locked while it has a name, and named and renamed
// over the destination only once it is complete and on disk; every failure leaves no temporary
// file and an earlier destination intact. Before that, the temporary files of copies that were
// killed (no running copy holds their lock) are removed. A new destination is 0644 whatever the
// umask; a replaced one keeps its mode, and its owner and group as far as the writer may set
// them. The held signals (SignalHold) wait until the temporary file is renamed or removed. True
// when an earlier regular file of that name was replaced.
bool ReplaceInFolder(const HeldFolder& folder, const std::string& name,
                     const std::function<void(int output)>& write);

} // namespace linuxplatform
