#include "AnotherUser.h"

#include <cstdlib>

namespace cli_test {

bool AnotherUserPossible() {
    return true;
}

void StartForAnotherUser(bool another) {
    if (another) {
        ::setenv("PKEXEC_UID", "1000", 1);
    } else {
        ::unsetenv("PKEXEC_UID");
    }
}

} // namespace cli_test
