#include "HelperCommandLine.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "Base64.h"
#include "CommandLineSystem.h"
#include "Elevation.h"
#include "NativePath.h"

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
    // The source owns its bytes: the request may be copied and outlive the command line.
    request.input = [owned = std::make_shared<const std::string>(*bytes),
                     offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min(size, owned->size() - offset);
        std::copy_n(owned->data() + offset, count, buffer);
        offset += count;
        return count;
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
