#include "installer/ElevatedLicenceName.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "installer/Recognition.h"

namespace installer {

namespace {

struct CodePointRange {
    std::uint32_t first;
    std::uint32_t last;
};

#include "LicenceNameCharacters.inc"

constexpr std::u16string_view kLicenceType = u".LIC";

bool IsLetterOrDigit(std::uint32_t codePoint) {
    const auto* const range =
        std::upper_bound(std::begin(kLicenceNameRanges), std::end(kLicenceNameRanges), codePoint,
                         [](std::uint32_t value, const CodePointRange& candidate) {
                             return value < candidate.first;
                         });
    return range != std::begin(kLicenceNameRanges) && codePoint <= std::prev(range)->last;
}

bool IsAllowed(std::uint32_t codePoint) {
    return codePoint == u'.' || codePoint == u'-' || codePoint == u'_' ||
           IsLetterOrDigit(codePoint);
}

bool HoldsOnlyAllowedCharacters(std::u16string_view text) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        std::uint32_t codePoint = text[index];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && index + 1 < text.size()) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[index + 1] - 0xDC00);
            ++index;
        }
        if (!IsAllowed(codePoint)) {
            return false;
        }
    }
    return true;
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
        return std::string("between the product and \".LIC\" the name may hold only letters, "
                           "digits, \".\", \"-\" and \"_\"");
    }
    return std::nullopt;
}

} // namespace installer
