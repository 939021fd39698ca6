#include "LicenceName.h"

#include "Failure.h"
#include "SystemFiles.h"
#include "installer/ElevatedLicenceName.h"

namespace cli {

std::optional<std::string> ProblemWithLicenceName(const std::string& name) {
    if (name.size() > kLongestName) {
        return "the name is longer than " + std::to_string(kLongestName) + " bytes";
    }
    const std::optional<std::u16string> text = platform::CoreText(name);
    if (!text) {
        return std::string("the name is not valid UTF-8");
    }
    return installer::ProblemWithElevatedName(*text);
}

void RequireLicenceName(const std::string& name) {
    if (const auto problem = ProblemWithLicenceName(name)) {
        throw Failure("refused \"" + name + "\": " + *problem);
    }
}

} // namespace cli
