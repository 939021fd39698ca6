#include "WriteLicenceOptions.h"

#include "Elevation.h"

namespace cli {

void AddWriteLicenceOptions(CLI::App& command, WriteLicenceRequest& request) {
    // The bytes themselves, never a file: with raised rights, no path the caller chose is opened.
    command.add_option("--base64", request.base64, "the licence's bytes in Base64")
        ->required()
        ->type_name("TEXT");
}

std::string WriteLicenceInputHelp() {
    return "The elevation helper's mode, for the window program when it runs with administrator\n"
           "rights: writes the licence whose bytes TEXT holds in Base64 (at most " +
           std::to_string(windowsplatform::kLargestLicenceWithConsent) +
           " bytes) as NAME\n"
           "into this program's own folder, nowhere else. Not a general copy command.\n";
}

} // namespace cli
