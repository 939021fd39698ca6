#pragma once

// The write-licence command lines of this system's form, one file per system
// (linux/WriteLicenceTest.cpp, windows/WriteLicenceTest.cpp): the licence's size with its bytes
// on standard input on Linux, the bytes themselves in Base64 on Windows.

#include <string>
#include <vector>

namespace cli_test {

// A command line that the parser refuses, and a word that its message must hold.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string expected;
};

// write-licence command lines with a missing, malformed or unknown option.
std::vector<UsageCase> WriteLicenceUsageErrors();

// Well-formed write-licence command lines whose name or licence the command refuses.
std::vector<std::vector<std::string>> RefusedWriteLicences();

} // namespace cli_test
