#pragma once

// The names the caller gives the command line (its own folder, a licence folder, a FILE) as
// the core's paths. The same on Linux
// (platform/linux/CallerPaths.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <optional>
#include <string>

namespace windowsplatform {

// The folder of the path the program was started by, as the window program takes it, in the
// core's form; a Windows path always has one.
std::optional<std::u16string> ProgramFolder();

// A folder the caller named, as its full path (GetFullPathNameW) in the core's form; nothing
// when the name is not valid UTF-8. Raises installer::PathNotFound when it, or a part of its
// path, is no folder, and the fault of the lookup otherwise (installer::FileNotFound when it is
// not there).
std::optional<std::u16string> ExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give
// (GetFullPathNameW); nothing when the name is not valid UTF-8.
std::optional<std::u16string> FullPath(const std::string& file);

} // namespace windowsplatform
