#pragma once

// The licences that a licence folder holds, for the list command (the same function on Windows,
// platform/windows/InstalledLicences.h).

#include <functional>
#include <string>
#include <vector>

#include "installer/InstalledFile.h"

namespace linuxplatform {

// The regular files of folder (a full path in the core's form, ending in "\") whose names, in
// the core's form, isLicence accepts, each read through a descriptor opened relative to the
// folder without following a link: a symbolic link, a folder, a FIFO or a device is never opened,
// so a link never leads root out of the folder. Names with no core form and files that vanish
// meanwhile are left out. A licence larger than a licence can be is listed unread, and one that
// cannot be opened or read with the fault of the open or read (installer::InstalledFile), so one
// file never hides the others. Raises the fault of a folder that cannot be listed.
std::vector<installer::InstalledFile>
InstalledLicences(const std::u16string& folder,
                  const std::function<bool(const std::u16string& name)>& isLicence);

} // namespace linuxplatform
