#include "WriteLicenceOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace cli {

namespace {

// Without this check, "-1" would come through as the largest number and a number beyond 64 bits
// as that number.
std::string WholeNumberOfBytes(const std::string& value) {
    std::uint64_t number = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    const bool digitsOnly =
        !value.empty() && std::all_of(value.begin(), value.end(), [](char character) {
            return character >= '0' && character <= '9';
        });
    return digitsOnly && error == std::errc() && stop == end
               ? std::string()
               : "BYTES must be a whole number of bytes";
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
