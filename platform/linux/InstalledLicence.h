#pragma once

// The removal of an installed licence. The same on Windows
// (platform/windows/InstalledLicence.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <string>

namespace linuxplatform {

// Removes the installed licence at destination (a full path in the core's form in an existing
// folder): the entry of that name itself, never what a symbolic link of that name leads to.
// Returns false when nothing has that name. Only a regular file or a symbolic link to one (or to
// nothing) is removed: a folder, a link to a folder, or anything else of that name is refused
// (installer::NotRegularFile with its kind), and so is a read-only licence (installer::ReadOnly,
// as the copy does not replace one), without a change. In a dry run the same checks are made and
// nothing is removed.
bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun);

// Writes the removal of the licence at destination to disk: the folder that held it is synced.
// A folder that this user may not list cannot be synced and is left alone.
void MakeRemovalDurable(const std::u16string& destination);

} // namespace linuxplatform
