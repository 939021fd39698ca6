#include "HelperCommandLine.h"

namespace cli {

std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "write-licence" || arguments[2] != "--base64") {
        return std::nullopt;
    }
    WriteLicenceRequest request;
    request.name = arguments[1];
    request.base64 = arguments[3];
    return request;
}

} // namespace cli
