#pragma once

// The write-licence command's options and help, one implementation per system
// (linux/WriteLicenceOptions.cpp, windows/WriteLicenceOptions.cpp): the licence comes on standard
// input on Linux, in the command line on Windows.

#include <string>

#include <CLI/CLI.hpp>

#include "WriteLicence.h"

namespace cli {

// Adds the options that carry the licence to command, read into request.
void AddWriteLicenceOptions(CLI::App& command, WriteLicenceRequest& request);

// The first lines under the command's --help: what it writes, from where.
std::string WriteLicenceInputHelp();

} // namespace cli
