#pragma once

// The licences that a licence folder holds, for the list command (the same function on Linux,
// platform/linux/InstalledLicences.h).

#include <functional>
#include <string>
#include <vector>

#include "installer/InstalledFile.h"

namespace windowsplatform {

// The files of folder (a full path in the core's form, ending in "\") whose names isLicence
// accepts, each opened relative to the folder's handle without following a reparse point and
// read through that handle: a folder, a reparse point (a symbolic link, a junction), a pipe or a
// device, and a file that the system reached through a link all the same (Wine does: IsEntryOf),
// are left out, so a link never leads out of the folder and nothing there makes the listing wait.
// Files that vanish meanwhile are left out. A licence larger than a licence can be is listed
// unread, and one that cannot be opened or read with the fault of the open or read
// (installer::InstalledFile), so one file never hides the others. Raises the fault of a folder
// that cannot be listed.
std::vector<installer::InstalledFile>
InstalledLicences(const std::u16string& folder,
                  const std::function<bool(const std::u16string& name)>& isLicence);

} // namespace windowsplatform
