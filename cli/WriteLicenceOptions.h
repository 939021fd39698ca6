#pragma once

// The write-licence command's options: the licence comes as this system's command line carries it
// (HelperCommandLine.h).

#include <CLI/CLI.hpp>

#include "WriteLicence.h"

namespace cli {

// Adds the option that carries the licence to command, read into request.
void AddWriteLicenceOptions(CLI::App& command, WriteLicenceRequest& request);

} // namespace cli
