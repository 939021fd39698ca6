#include "WriteLicenceOptions.h"

#include "HelperCommandLine.h"

namespace cli {

namespace {

// Without this check, "-1" would come through as the largest number and a number beyond 64 bits
// as that number.
std::string WholeNumberOfBytes(const std::string& value) {
    return ParseByteCount(value) ? std::string() : "BYTES must be a whole number of bytes";
}

} // namespace

void AddWriteLicenceOptions(CLI::App& command, WriteLicenceRequest& request) {
    command.add_option("--size", request.size, "the licence's size in bytes")
        ->required()
        ->type_name("BYTES")
        ->check(WholeNumberOfBytes, "", "whole number");
}

std::string WriteLicenceInputHelp() {
    return "The elevation helper's write, which applylic-helper makes for the window program\n"
           "through pkexec: writes exactly BYTES bytes from standard input as NAME into this\n"
           "program's own folder, nowhere else. Not a general copy command.\n";
}

} // namespace cli
