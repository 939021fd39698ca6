#pragma once

// Whom the program runs for. The same on Linux
// (platform/linux/AnotherUser.h); part of what the command line asks of the system
// (CommandLineSystem.h).

namespace windowsplatform {

// True when this program runs with raised rights for another user: never here, as Windows starts
// a program with consent for the user who asked.
bool RunningForAnotherUser();

} // namespace windowsplatform
