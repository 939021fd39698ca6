#pragma once

// Whom the program runs for. The same on Windows
// (platform/windows/AnotherUser.h); part of what the command line asks of the system
// (CommandLineSystem.h).

namespace linuxplatform {

// True when this program runs as root for another user, started through pkexec (PKEXEC_UID is
// set): such a caller may not point root's writes at a folder of its choosing.
bool RunningForAnotherUser();

} // namespace linuxplatform
