#include "HelperCommandLine.h"

#include <charconv>
#include <cstdint>

#include <unistd.h>

#include "ReadAndWrite.h"

namespace cli {

namespace {

// A number of bytes written in decimal digits only: no sign, no space, nothing beyond 64 bits.
// Without this check, "-1" would come through as the largest number.
std::optional<std::uint64_t> ParseByteCount(const std::string& text) {
    // from_chars takes neither a sign nor a space, and nothing beyond 64 bits.
    std::uint64_t count = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return count;
}

} // namespace

LicenceInputOption WriteLicenceInputOption() {
    return {"--size", "BYTES", "the licence's size in bytes"};
}

std::optional<std::string> ProblemWithLicenceInput(const std::string& value) {
    if (ParseByteCount(value)) {
        return std::nullopt;
    }
    return std::string("BYTES must be a whole number of bytes");
}

void TakeLicenceInput(const std::string& value, WriteLicenceRequest& request) {
    request.size = ParseByteCount(value).value_or(0);
    request.input = [](char* buffer, std::size_t size) {
        return linuxplatform::ReadUpTo(STDIN_FILENO, buffer, size);
    };
}

std::string WriteLicenceInputHelp() {
    return "The elevation helper's write, which applylic-helper makes for the window program\n"
           "through pkexec: writes exactly BYTES bytes from standard input as NAME into this\n"
           "program's own folder, nowhere else. Not a general copy command.\n";
}

} // namespace cli
