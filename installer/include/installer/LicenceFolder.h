#pragma once

#include <string>

namespace installer {

// The folder that licence files are installed into: the application folder itself, ending in
// "\". The folder is not cut at a "." in its path: a product started from its own folder must
// find its licence there ("C:\Program Files\Tool 1.0\").
std::u16string LicenceFolderOf(const std::u16string& applicationFolder);

} // namespace installer
