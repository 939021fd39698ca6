#include "HelperCommandLine.h"

#include <cstddef>
#include <memory>
#include <string>

#include "Base64.h"
#include "CommandLineSystem.h"
#include "Elevation.h"
#include "NativePath.h"
#include "installer/ByteSource.h"

namespace cli {

LicenceInputOption WriteLicenceInputOption() {
    // The bytes themselves, never a file: with raised rights, no path the caller chose is opened.
    return {"--base64", "TEXT", "the licence's bytes in Base64"};
}

std::optional<std::string> ProblemWithLicenceInput(const std::string& /*value*/) {
    return std::nullopt; // any text: what does not decode is refused by the write, not the parser
}

void TakeLicenceInput(const std::string& value, WriteLicenceRequest& request) {
    const std::optional<std::u16string> text = windowsplatform::CoreText(value);
    const std::optional<std::string> bytes =
        text ? windowsplatform::BytesOfBase64(windowsplatform::ToWide(*text)) : std::nullopt;
    if (!bytes) {
        request.input = nullptr;
        return;
    }
    request.size = bytes->size();
    // The source keeps its bytes: the request may be copied and outlive the command line.
    const auto owned = std::make_shared<const std::string>(*bytes);
    request.input = [owned, read = installer::BytesOf(*owned)](char* buffer, std::size_t size) {
        return read(buffer, size);
    };
}

std::string WriteLicenceInputHelp() {
    return "The elevation helper's mode, for the window program when it runs with administrator\n"
           "rights: writes the licence whose bytes TEXT holds in Base64 (at most " +
           std::to_string(windowsplatform::kLargestLicenceWithConsent) +
           " bytes) as NAME\n"
           "into this program's own folder, nowhere else. Not a general copy command.\n";
}

} // namespace cli
