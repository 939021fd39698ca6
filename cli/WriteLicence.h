#pragma once

// The privileged write that the window program's elevation hands to this program: one licence
// file, under a strictly checked name, into the program's own folder and nowhere else.

#include <cstdint>
#include <string>

namespace cli {

// A licence is a small text file; anything larger is refused before a byte is written.
inline constexpr std::uint64_t kLargestLicence = std::uint64_t{16} * 1024 * 1024;

struct WriteLicenceRequest {
    std::string name;       // the installed file's name, such as "TALVO.LIC"
    std::uint64_t size = 0; // Linux: exactly this many bytes come on standard input
    std::string base64;     // Windows: the licence's bytes, in Base64 on the command line
};

// Checks the name (ProblemWithLicenceName), then replaces the licence of that name in the
// program's own folder atomically. Raises Failure with the reason when it refuses or fails;
// nothing is written then.
void WriteLicence(const WriteLicenceRequest& request);

} // namespace cli
