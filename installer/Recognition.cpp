#include "installer/Recognition.h"

#include <algorithm>

#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace installer {

using pathtext::Text;

bool IsProductName(const Text& name) {
    return std::ranges::any_of(kProducts,
                               [&name](const char16_t* product) { return name == product; });
}

std::optional<RecognisedLicence> RecogniseLicence(const Text& sSourcePath) {
    Text sDrive;
    Text sFolder;
    Text sLicName = modLic::SplitFileSpec(sSourcePath, sDrive, sFolder);
    sLicName = modLic::CapitaliseName(sLicName);
    const Text sLicExt = modLic::FileExtension(sLicName);
    Text sProduct = pathtext::UpperCase(pathtext::TrimSpaces(modLic::FileBaseName(sLicName)));

    for (const char16_t* product : kProducts) {
        if (pathtext::Contains(pathtext::UpperCase(sProduct), product)) {
            sProduct = product;
        }
    }
    if (!IsProductName(sProduct)) {
        return std::nullopt;
    }
    // The installed name is the product, "." and the whole extension. ChangeExtension puts no
    // "." in front of an extension that holds one ("OLD.LIC" would give "TALVOOLD.LIC"), so the
    // "." is given with the extension: "TALVO" and ".OLD.LIC" give "TALVO.OLD.LIC", and an empty
    // extension gives "TALVO." as before.
    return RecognisedLicence{sProduct, modLic::ChangeExtension(sProduct, u"." + sLicExt)};
}

bool IsInstalledLicenceName(const Text& name) {
    const std::optional<RecognisedLicence> recognised = RecogniseLicence(name);
    return recognised && recognised->destinationName == name;
}

} // namespace installer
