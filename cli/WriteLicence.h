#pragma once

// The privileged write that the window program's elevation hands to this program: one licence
// file, under a strictly checked name, into the program's own folder and nowhere else.

#include <cstdint>
#include <optional>
#include <string>

#include "installer/ByteSource.h"

namespace cli {

struct WriteLicenceRequest {
    std::string name;       // the installed file's name, such as "TALVO.LIC"
    std::uint64_t size = 0; // exactly this many bytes come from input
    // Where the licence's bytes come from, as this system's command line gives them
    // (HelperCommandLine.h): standard input on Linux, the decoded Base64 on Windows. Empty when
    // the command line's licence could not be read as that form.
    installer::ByteSource input;
};

// What a write did, for the system log's record: filled as far as the write came.
struct WriteOutcome {
    std::string folder;                // the program's folder, native, once it is known
    bool replaced = false;             // an earlier licence of that name was replaced
    std::optional<std::string> sha256; // of the bytes written, once they all are
};

// Checks the name (ProblemWithLicenceName), the input and its size, then replaces the licence of
// that name in the program's own folder atomically. Raises Failure with the reason when it
// refuses or fails; nothing is written then.
void WriteLicence(const WriteLicenceRequest& request, WriteOutcome& outcome);

} // namespace cli
