#include "installer/SharedTexts.h"

#include "installer/LicenceFolder.h"

namespace installer {

SharedTexts SharedTextsOf(const std::u16string& appPath) {
    return {appPath, LicenceFolderOf(appPath)};
}

} // namespace installer
