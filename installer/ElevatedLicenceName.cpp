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

#include "RefusedNameCharacters.inc"

constexpr std::u16string_view kLicenceType = u".LIC";

bool IsRefused(std::uint32_t codePoint, std::u16string_view forbidden) {
    if (codePoint == u'/' || codePoint == u'\\' ||
        (codePoint <= 0xFFFF &&
         forbidden.find(static_cast<char16_t>(codePoint)) != std::u16string_view::npos)) {
        return true;
    }
    const auto* const range =
        std::upper_bound(std::begin(kRefusedRanges), std::end(kRefusedRanges), codePoint,
                         [](std::uint32_t value, const CodePointRange& candidate) {
                             return value < candidate.first;
                         });
    return range != std::begin(kRefusedRanges) && codePoint <= std::prev(range)->last;
}

bool HoldsRefusedCharacter(std::u16string_view text, std::u16string_view forbidden) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        std::uint32_t codePoint = text[index];
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && index + 1 < text.size()) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[index + 1] - 0xDC00);
            ++index;
        }
        if (IsRefused(codePoint, forbidden)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> ProblemWithElevatedName(std::u16string_view name,
                                                   std::u16string_view forbidden) {
    const std::size_t dot = name.find(u'.');
    if (dot == std::u16string_view::npos || !IsProductName(std::u16string(name.substr(0, dot)))) {
        return std::string("the name is not a product name (TALVO, VELDORAN or SOLAN2VIRK) "
                           "followed by \".\" and an extension");
    }
    if (!name.ends_with(kLicenceType)) {
        return std::string("the name is not a licence's: its extension does not end in \".LIC\"");
    }
    if (HoldsRefusedCharacter(name, forbidden)) {
        return std::string("the name holds a folder separator, a control, format or separator "
                           "character, or a character that file names may not hold");
    }
    return std::nullopt;
}

} // namespace installer
