#include "AnotherUser.h"

namespace cli_test {

bool AnotherUserPossible() {
    return false;
}

void StartForAnotherUser(bool /*another*/) {}

} // namespace cli_test
