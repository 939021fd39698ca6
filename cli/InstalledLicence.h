#pragma once

// The removal of an installed licence, one implementation per system
// (linux/InstalledLicence.cpp, windows/InstalledLicence.cpp), for the remove command only: the
// privileged helper does not link it. Every failure raises cli::Failure.

#include <string>

namespace cli {

// Removes the installed licence at destination (a full path in the core's form in an existing
// folder): the entry of that name itself, never what a symbolic link of that name leads to.
// Returns false when nothing has that name. Only a regular file or a symbolic link is removed; a
// folder or anything else of that name, and a read-only licence (as the copy does not replace
// one), fail without a change. In a dry run the same checks are made and nothing is removed.
bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun);

} // namespace cli
