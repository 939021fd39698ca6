#include "WriteLicenceOptions.h"

#include <string>

#include "HelperCommandLine.h"

namespace cli {

void AddWriteLicenceOptions(CLI::App& command, WriteLicenceRequest& request) {
    const LicenceInputOption option = WriteLicenceInputOption();
    command
        .add_option_function<std::string>(
            option.name, [&request](const std::string& value) { TakeLicenceInput(value, request); },
            option.description)
        ->required()
        ->type_name(option.typeName)
        ->check(
            [](const std::string& value) { return ProblemWithLicenceInput(value).value_or(""); });
}

} // namespace cli
