#pragma once

// The names the caller gives the command line (its own folder, a licence folder, a FILE) as
// the core's paths. The same on Windows
// (platform/windows/CallerPaths.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <optional>
#include <string>

namespace linuxplatform {

// The folder that holds the program file, symbolic links resolved, in the core's form, as the
// window program takes it; nothing when its path has no core form (a name that holds a "\", or
// is not valid UTF-8) or holds a ":", which the window program refuses too.
std::optional<std::u16string> ProgramFolder();

// A folder the caller named, as its real path in the core's form; nothing when that has no core
// form or holds a ":". Raises installer::PathNotFound when it, or a part of its path, is no folder,
// and the fault of the lookup otherwise (installer::FileNotFound when it is not there).
std::optional<std::u16string> ExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give
// ("." and ".." resolved as text, links kept); nothing when it has no core form.
std::optional<std::u16string> FullPath(const std::string& file);

} // namespace linuxplatform
