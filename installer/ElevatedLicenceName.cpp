#include "installer/ElevatedLicenceName.h"

#include <algorithm>

#include "installer/Recognition.h"

namespace installer {

namespace {

constexpr std::u16string_view kLicenceType = u".LIC";

// Letters and digits of other scripts hold look-alikes of "/", ".", ":" and blanks (U+FF89,
// U+A4F8, U+30CE, U+02D0, U+01C0, U+3164), which some font shows as such in the consent prompt.
// Only these read as themselves in every script.
bool IsAllowed(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'-' || unit == u'_';
}

// Code unit by code unit: a surrogate, paired or not, is refused as itself and never taken
// together with the unit that follows it.
bool HoldsOnlyAllowedCharacters(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), IsAllowed);
}

} // namespace

std::optional<std::string> ProblemWithElevatedName(std::u16string_view name) {
    const std::size_t dot = name.find(u'.');
    if (dot == std::u16string_view::npos || !IsProductName(std::u16string(name.substr(0, dot)))) {
        return std::string("the name is not a product name (TALVO, VELDORAN or SOLAN2VIRK) "
                           "followed by \".\" and an extension");
    }
    if (!name.ends_with(kLicenceType)) {
        return std::string("the name is not a licence's: its extension does not end in \".LIC\"");
    }
    // "TALVO.LIC" shares its dot: what lies between may be empty.
    const std::size_t middleStart = std::min(dot, name.size() - kLicenceType.size());
    const std::u16string_view middle =
        name.substr(middleStart, name.size() - kLicenceType.size() - middleStart);
    if (!HoldsOnlyAllowedCharacters(middle)) {
        return std::string(
            "between the product and \".LIC\" the name may hold only ASCII letters and digits, "
            "\".\", \"-\" and \"_\"; an administrator can install such a file with "
            "\"applylic-cli install\" (Linux) or \"ApplyLicCli.exe install\" (Windows)");
    }
    return std::nullopt;
}

} // namespace installer
