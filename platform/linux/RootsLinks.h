#pragma once

// The lookup of a chosen file for a program that runs as root: it follows only root's own
// symbolic links, wherever on the path they are.

#include <string>

#include "FileDescriptor.h"

namespace linuxplatform {

// What path names, opened with O_PATH. The path is walked one part at a time from "/" (an
// absolute path) or the working folder, as the kernel walks it, but each part is opened without
// following it: a symbolic link, in a folder on the way or as the last part, is followed only
// when root owns it, and the text followed is read from the very link whose owner was checked.
// A link's text is walked the same way, from "/" or from the folder the link lies in; ".." is
// the parent of the folder actually reached. Another user's link is refused
// (installer::ForeignLink, 70, with the link's path as walked); more than 40 links in all fail as
// the kernel's ELOOP, and any other failure as RaiseSystemError with a missing file (a part that
// is no folder where more follows: installer::PathNotFound).
FileDescriptor LocateFollowingOnlyRootsLinks(const std::string& path);

} // namespace linuxplatform
