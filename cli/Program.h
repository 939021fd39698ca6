#pragma once

#include <string>
#include <vector>

#include "RunWriteLicence.h"

namespace cli {

// The whole program after its arguments were read: returns the exit status.
int RunProgram(const ProgramContext& context, const std::vector<std::string>& arguments,
               const Output& output);

} // namespace cli
