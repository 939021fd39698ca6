#pragma once

// The privileged helper's command line, the one form that the window program starts it with
// ("runas"):
//   ApplyLicHelper.exe write-licence NAME --base64 TEXT
// Nothing else is read: no option in another place, no help, no version.

#include <optional>
#include <string>
#include <vector>

#include "WriteLicence.h"

namespace cli {

// arguments: the command line without the program's name. Nothing when it is not exactly the
// one form.
std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
