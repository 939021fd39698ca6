#include "installer/SharedTexts.h"

namespace installer {

std::u16string gsAppPath;
std::u16string gsLicFolder;

} // namespace installer
