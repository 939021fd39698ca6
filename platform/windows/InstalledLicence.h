#pragma once

// The removal of an installed licence. The same on Linux
// (platform/linux/InstalledLicence.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <string>

namespace windowsplatform {

// Removes the installed licence at destination (a full path in the core's form in an existing
// folder): the entry of that name itself, never what a symbolic link of that name leads to.
// Returns false when nothing has that name. A folder, or a symbolic link to one, is refused
// (installer::NotRegularFile), and so is a read-only licence (installer::ReadOnly, as the copy
// does not replace one), without a change. A removal that an antivirus or indexer holds up is
// tried again for about a second, as the copy's replace is. In a dry run the same checks are made
// and nothing is removed.
bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun);

// Writes the removal of the licence at destination to disk. Nothing to do here: Windows gives a
// program no sync of a folder's entries.
void MakeRemovalDurable(const std::u16string& destination);

} // namespace windowsplatform
