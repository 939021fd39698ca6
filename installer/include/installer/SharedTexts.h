#pragma once

#include <string>

namespace installer {

// The application folder and the licence folder: found once by Form_Load, before the
// installation command runs, and unchanged until the program ends.
struct SharedTexts {
    const std::u16string gsAppPath;
    const std::u16string gsLicFolder;
};

// The texts of a program in the application folder appPath: its licence folder is appPath
// ending in a backslash (LicenceFolderOf).
SharedTexts SharedTextsOf(const std::u16string& appPath);

} // namespace installer
