#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "WriteLicence.h"

namespace cli {

struct ProgramContext {
    std::string name; // "applylic-cli" or "ApplyLicCli.exe"
};

// Where the program's text goes (UTF-8).
struct Output {
    std::function<void(std::string_view)> standardOutput;
    std::function<void(std::string_view)> standardError;
};

// The whole program after its arguments were read: returns the exit status.
int RunProgram(const ProgramContext& context, const std::vector<std::string>& arguments,
               const Output& output);

// The write-licence command (RunWriteLicence.cpp, which the privileged helpers link without the
// rest of the program): returns the exit status (0 written, 3 refused or failed, with one line on
// standard error).
int RunWriteLicence(const ProgramContext& context, const WriteLicenceRequest& request,
                    const Output& output);

} // namespace cli
