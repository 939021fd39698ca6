#pragma once

// The name as this system's file system keeps a file created under name, one file per system
// (linux/StoredName.cpp, windows/StoredName.cpp).

#include <string>

namespace installer_tests {

std::u16string StoredName(std::u16string name);

} // namespace installer_tests
