#include "Console.h"

#include <cerrno>

#include <unistd.h>

namespace cli {

namespace {

// One write per line keeps the order of standard output and standard error when both go to
// one terminal or file.
void WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void WriteStandardOutput(std::string_view text) {
    WriteAll(STDOUT_FILENO, text);
}

void WriteStandardError(std::string_view text) {
    WriteAll(STDERR_FILENO, text);
}

} // namespace cli
