#pragma once

// The words of the command-line installer for the faults of the file operations, the same on
// both systems: the one place where an error type becomes a sentence.

#include <string>

#include "installer/FileFaults.h"
#include "pathtext/RuntimeError.h"

namespace cli {

// The reason a failed file operation gives: the table's sentence for each fault of
// installer/FileFaults.h, the system's own words for another failed system call, the run-time
// error's description otherwise.
std::string ReasonOf(const pathtext::RuntimeError& error);

// Why a FILE could not be opened: what it is when it is no regular file or too large (it was
// never read), "cannot read it: " and the reason otherwise.
std::string OpenFailureOf(const pathtext::RuntimeError& error);

} // namespace cli
