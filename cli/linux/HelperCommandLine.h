#pragma once

// The privileged helper's command line, the one form that pkexec starts it with:
//   applylic-helper write-licence NAME --size BYTES
// Nothing else is read: no option in another place, no help, no version.

#include <optional>
#include <string>
#include <vector>

#include "WriteLicence.h"

namespace cli {

// arguments: the command line without the program's name. Nothing when it is not exactly the
// one form with BYTES a whole number in decimal digits.
std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
