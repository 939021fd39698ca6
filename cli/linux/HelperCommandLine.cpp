#include "HelperCommandLine.h"

#include <charconv>
#include <cstdint>

namespace cli {

std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "write-licence" || arguments[2] != "--size") {
        return std::nullopt;
    }
    // from_chars takes neither a sign nor a space, and nothing beyond 64 bits.
    const std::string& bytes = arguments[3];
    std::uint64_t size = 0;
    const char* const end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, size);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    WriteLicenceRequest request;
    request.name = arguments[1];
    request.size = size;
    return request;
}

} // namespace cli
