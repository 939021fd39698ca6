#pragma once

// The helpers' one command form, "write-licence NAME" and the option that carries the licence in
// this system's form (cli/HelperCommandLine.h), and nothing else: no option in another place, no
// help, no version.

#include <optional>
#include <string>
#include <vector>

#include "WriteLicence.h"

namespace helper {

// The request that the command line, without the program's name, makes; nothing when it is not
// exactly the one form with a value of the option's form.
std::optional<cli::WriteLicenceRequest> ParseRequest(const std::vector<std::string>& arguments);

} // namespace helper
