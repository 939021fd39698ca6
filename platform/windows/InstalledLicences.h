#pragma once

// The licences that a licence folder holds, for the list command (the same function on Linux,
// platform/linux/InstalledLicences.h).

#include <functional>
#include <string>
#include <vector>

#include "installer/InstalledFile.h"

namespace windowsplatform {

// The files of folder (a full path in the core's form, ending in "\") whose names isLicence
// accepts, each read through a handle opened relative to the folder's handle: a folder and a
// reparse point (a symbolic link, a junction) are never opened, so a link never leads out of the
// folder. Files that vanish meanwhile are left out. Raises the fault of a folder that cannot be
// listed, and of a licence that cannot be read.
std::vector<installer::InstalledFile>
InstalledLicences(const std::u16string& folder,
                  const std::function<bool(const std::u16string& name)>& isLicence);

} // namespace windowsplatform
