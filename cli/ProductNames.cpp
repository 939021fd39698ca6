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

} // namespace cli
