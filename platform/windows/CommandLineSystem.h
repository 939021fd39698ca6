#pragma once

// What the command-line installer (cli/) asks of the system, the same functions on Linux
// (platform/linux/CommandLineSystem.h): the caller's names as the core's paths, the licence file
// it names, the removal of an installed licence, the helper's write into the program's own
// folder, text between the core's UTF-16 and UTF-8, whom the program runs for, and a hold
// on what would end it between a change and its record (SignalHold.h: HoldUntilReported).
// Names are given as the caller gave them, in UTF-8. Failures raise the fault types of
// installer/FileFaults.h or an installer::SystemFailure, never a sentence of their own; a name
// that is not valid UTF-8 gives nothing.

#include "CallerPaths.h"
#include "CommandLineText.h"
#include "InstalledLicence.h"
#include "LicenceSource.h"
#include "OwnFolder.h"
#include "RunningForAnotherUser.h"
#include "SignalHold.h"
