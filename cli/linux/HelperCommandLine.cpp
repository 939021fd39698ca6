#include "HelperCommandLine.h"

#include <charconv>
#include <cstdint>

namespace cli {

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

std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "write-licence" || arguments[2] != "--size") {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> size = ParseByteCount(arguments[3]);
    if (!size) {
        return std::nullopt;
    }
    WriteLicenceRequest request;
    request.name = arguments[1];
    request.size = *size;
    return request;
}

} // namespace cli
