#include "Request.h"

#include "HelperCommandLine.h"

namespace helper {

std::optional<cli::WriteLicenceRequest> ParseRequest(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4 || arguments[0] != "write-licence" ||
        arguments[2] != cli::WriteLicenceInputOption().name ||
        cli::ProblemWithLicenceInput(arguments[3])) {
        return std::nullopt;
    }
    cli::WriteLicenceRequest request;
    request.name = arguments[1];
    cli::TakeLicenceInput(arguments[3], request);
    return request;
}

} // namespace helper
