#pragma once

#include <string>

namespace installer {

// The application folder and the licence folder: written once by Form_Load, before the
// installation command runs, and kept until the program ends.
extern std::u16string gsAppPath;
extern std::u16string gsLicFolder;

} // namespace installer
