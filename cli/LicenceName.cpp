#include "LicenceName.h"

#include "Failure.h"
#include "LicenceFiles.h"
#include "installer/Recognition.h"

namespace cli {

namespace {

bool IsForbidden(char16_t character, std::u16string_view forbidden) {
    return character < 0x20 || character == 0x7F || character == u'/' || character == u'\\' ||
           forbidden.find(character) != std::u16string_view::npos;
}

} // namespace

std::optional<std::string> ProblemWithLicenceName(const std::string& name,
                                                  std::u16string_view forbidden) {
    if (name.size() > kLongestName) {
        return "the name is longer than " + std::to_string(kLongestName) + " bytes";
    }
    std::u16string text;
    try {
        text = CoreText(name);
    } catch (const Failure&) {
        return std::string("the name is not valid UTF-8");
    }
    const std::size_t dot = text.find(u'.');
    if (dot == std::u16string::npos || !installer::IsProductName(text.substr(0, dot))) {
        return std::string("the name is not a product name (TALVO, VELDORAN or SOLAN2VIRK) "
                           "followed by \".\" and an extension");
    }
    for (const char16_t character : text.substr(dot + 1)) {
        if (IsForbidden(character, forbidden)) {
            return std::string("the name holds a folder separator, a control character or a "
                               "character that file names may not hold");
        }
    }
    return std::nullopt;
}

} // namespace cli
