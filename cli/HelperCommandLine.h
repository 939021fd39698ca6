#pragma once

// How write-licence's command line carries the licence, in this system's form (one
// implementation per system: linux/HelperCommandLine.cpp, windows/HelperCommandLine.cpp):
//   Linux:   write-licence NAME --size BYTES    (the bytes on standard input)
//   Windows: write-licence NAME --base64 TEXT   (the bytes themselves, in Base64)
// The privileged helpers take that one form and nothing else (helper/Request.h).

#include <optional>
#include <string>

#include "WriteLicence.h"

namespace cli {

// The option that carries the licence.
struct LicenceInputOption {
    const char* name;        // "--size" or "--base64"
    const char* typeName;    // "BYTES" or "TEXT"
    const char* description; // for --help
};

LicenceInputOption WriteLicenceInputOption();

// The words of a usage error when value is not of the option's form; nothing when it is.
std::optional<std::string> ProblemWithLicenceInput(const std::string& value);

// Sets request's size and input from the option's value (of the option's form). A licence that
// cannot be read from it leaves the input empty: WriteLicence refuses it.
void TakeLicenceInput(const std::string& value, WriteLicenceRequest& request);

// The first lines under the command's --help: what it writes, from where.
std::string WriteLicenceInputHelp();

} // namespace cli
