#pragma once

// A program started with bytes on its standard input: how the privileged helper is run.

#include <cstdint>
#include <string>
#include <vector>

#include "installer/ByteSource.h"

namespace linuxplatform {

// Starts command (the program's absolute path first, then its arguments) with an empty
// environment, SIGPIPE at its default and no signal blocked, its standard output discarded, and
// streams exactly size bytes from source to its standard input.
// True when it took them all and ended with status 0. A source that is not exactly size bytes
// long any more is cut off early, so that the process sees a short input; a process that ends
// early makes the stream fail with EPIPE, never with SIGPIPE for this program. A failed read of
// the source raises the copy's error.
bool RunWithInput(const std::vector<std::string>& command, const installer::ByteSource& source,
                  std::uint64_t size);

} // namespace linuxplatform
