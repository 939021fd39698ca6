/*
 * Defines two global texts, both empty until something assigns them.
 */
#include "pathtext/modLic.h"

namespace modLic {

std::u16string gsAppPath;
std::u16string gsLicFolder;

} // namespace modLic
