#pragma once

// The privileged helper's command line, the one form that pkexec starts it with:
//   applylic-helper write-licence NAME --size BYTES
// Nothing else is read: no option in another place, no help, no version.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WriteLicence.h"

namespace cli {

// A number of bytes written in decimal digits only: no sign, no space, nothing beyond 64 bits.
std::optional<std::uint64_t> ParseByteCount(const std::string& text);

// arguments: the command line without the program's name. Nothing when it is not exactly the
// one form with BYTES a whole number in decimal digits.
std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
