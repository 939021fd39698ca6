#pragma once

// The write-licence command, which the privileged helpers (helper/) run without the rest of the
// program (cli_write).

#include <functional>
#include <string>
#include <string_view>

#include "WriteLicence.h"

namespace cli {

struct ProgramContext {
    std::string name; // "applylic-cli", "ApplyLicCli.exe" or a helper's
};

// Where the program's text goes (UTF-8).
struct Output {
    std::function<void(std::string_view)> standardOutput;
    std::function<void(std::string_view)> standardError;
};

// Returns the exit status (0 written, 3 refused or failed, with one line on standard error).
int RunWriteLicence(const ProgramContext& context, const WriteLicenceRequest& request,
                    const Output& output);

} // namespace cli
