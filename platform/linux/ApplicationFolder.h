#pragma once

#include <string>

namespace linuxplatform {

// The native folder that holds the running program file, symlinks resolved, without a
// trailing "/" unless it is the root.
std::string ApplicationFolder();

// The folder part of a native absolute file path: "/opt/zav/applylic" gives "/opt/zav",
// "/applylic" gives "/".
std::string FolderOfProgram(const std::string& programPath);

} // namespace linuxplatform
