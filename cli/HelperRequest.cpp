#include "HelperCommandLine.h"

namespace cli {

std::optional<WriteLicenceRequest>
ParseHelperCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "write-licence" ||
        arguments[2] != WriteLicenceInputOption().name || ProblemWithLicenceInput(arguments[3])) {
        return std::nullopt;
    }
    WriteLicenceRequest request;
    request.name = arguments[1];
    TakeLicenceInput(arguments[3], request);
    return request;
}

} // namespace cli
