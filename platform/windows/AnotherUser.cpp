#include "AnotherUser.h"

namespace windowsplatform {

bool RunningForAnotherUser() {
    return false;
}

} // namespace windowsplatform
