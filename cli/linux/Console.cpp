#include "Console.h"

#include <unistd.h>

#include "ReadAndWrite.h"

namespace cli {

// One write per line keeps the order of standard output and standard error when both go to one
// terminal or file. A failed write is ignored: nobody is left to tell.
void WriteStandardOutput(std::string_view text) {
    linuxplatform::WriteFully(STDOUT_FILENO, text.data(), text.size());
}

void WriteStandardError(std::string_view text) {
    linuxplatform::WriteFully(STDERR_FILENO, text.data(), text.size());
}

} // namespace cli
