#include <cstdlib>

#include "RunningForAnotherUser.h"

namespace linuxplatform {

bool RunningForAnotherUser() {
    return std::getenv("PKEXEC_UID") != nullptr;
}

} // namespace linuxplatform
