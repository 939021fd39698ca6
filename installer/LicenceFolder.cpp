#include "installer/LicenceFolder.h"

namespace installer {

std::u16string LicenceFolderOf(const std::u16string& applicationFolder) {
    if (!applicationFolder.empty() && applicationFolder.back() == u'\\') {
        return applicationFolder;
    }
    return applicationFolder + u'\\';
}

} // namespace installer
