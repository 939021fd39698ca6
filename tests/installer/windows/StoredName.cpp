#include "StoredName.h"

namespace installer_tests {

// Windows drops the dots at the end of a file name, so the copy to "TALVO." makes the file
// "TALVO" there.
std::u16string StoredName(std::u16string name) {
    while (!name.empty() && name.back() == u'.') {
        name.pop_back();
    }
    return name;
}

} // namespace installer_tests
