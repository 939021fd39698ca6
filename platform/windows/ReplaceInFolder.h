#pragma once

// The atomic replace of one file in a held folder, every step through the folder's handle: the
// read-only check, the temporary file, the removal of temporary files that killed copies left,
// the rename and a removal of the temporary file all name their files relative to it.

#include <windows.h>

#include <functional>
#include <string>

#include "HeldFolder.h"

namespace windowsplatform {

// The moments between the steps of a replace, in their order.
enum class ReplaceStep {
    // The folder is held; nothing is done yet.
    Started,
    // The destination is known not to be read-only.
    DestinationChecked,
    // The temporary file exists, empty.
    TemporaryCreated,
    // Temporary files that killed copies left are gone.
    LeftoversRemoved,
    // The temporary file is complete and on disk; the rename comes next.
    Written,
};

// Called at each step: a test acts on the world there. Nothing else passes one.
using BetweenSteps = std::function<void(ReplaceStep)>;

// Refuses a name in folder that is read-only (installer::ReadOnly): a read-only destination is
// never replaced, not even by its own bytes. A folder of that name is refused as a folder
// (installer::NotRegularFile, 75). True when an entry of that name is there.
bool RequireReplaceable(HANDLE folder, const std::wstring& name);

// Replaces name in folder by a new file that write
// fills through the handle it is given: a read-only destination is refused
// (installer::ReadOnly, 70) before anything is created; a folder that refuses this user the
// temporary file is an installer::WriteRefused; a replace that an antivirus or indexer holds up
// is tried again for about a second. Every failure leaves no temporary file and an earlier
// destination intact. True when an earlier entry of that name was replaced.
bool ReplaceInFolder(const HeldFolder& folder, const std::wstring& name,
                     const std::function<void(HANDLE output)>& write,
                     const BetweenSteps& between = {});

} // namespace windowsplatform
