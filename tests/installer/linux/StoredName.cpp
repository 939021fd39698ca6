#include "StoredName.h"

namespace installer_tests {

// A Linux file system keeps every name as it was given.
std::u16string StoredName(std::u16string name) {
    return name;
}

} // namespace installer_tests
