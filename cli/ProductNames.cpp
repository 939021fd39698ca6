#include "ProductNames.h"

#include <cstddef>

#include "SystemFiles.h"
#include "installer/Recognition.h"

namespace cli {

std::string ProductNames(const std::string& lastJoin) {
    std::string names;
    for (std::size_t index = 0; index < installer::kProducts.size(); ++index) {
        if (index > 0) {
            names += index + 1 == installer::kProducts.size() ? lastJoin : ", ";
        }
        names += platform::Utf8(installer::kProducts[index]);
    }
    return names;
}

// Only the names themselves count: no search in a longer text, no other case mapping.
std::optional<std::u16string> ProductNamed(const std::string& name) {
    std::u16string upper;
    upper.reserve(name.size());
    for (const char character : name) {
        const auto code = static_cast<unsigned char>(character);
        if (code >= 0x80) {
            return std::nullopt;
        }
        upper += static_cast<char16_t>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
    }
    if (!installer::IsProductName(upper)) {
        return std::nullopt;
    }
    return upper;
}

} // namespace cli
