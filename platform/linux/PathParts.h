#pragma once

// The parts of a native path, by the last "/".

#include <string>

namespace linuxplatform {

// The folder that holds path, without a final "/": "/opt/zav/TALVO.LIC" gives "/opt/zav",
// "/TALVO.LIC" gives "/", and a bare name gives ".".
std::string FolderOf(const std::string& path);

// The last part of path: "/opt/zav/TALVO.LIC" gives "TALVO.LIC".
std::string NameOf(const std::string& path);

} // namespace linuxplatform
