#include "RunningForAnotherUser.h"

namespace windowsplatform {

bool RunningForAnotherUser() {
    return false;
}

} // namespace windowsplatform
