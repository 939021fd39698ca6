#pragma once

#include <string_view>

namespace cli {

// Writes UTF-8 text to standard output or standard error in the form the system wants (on
// Windows: UTF-16 to a console, the UTF-8 bytes to a file or pipe). A failed write is ignored:
// nobody is left to tell.
void WriteStandardOutput(std::string_view text);
void WriteStandardError(std::string_view text);

} // namespace cli
