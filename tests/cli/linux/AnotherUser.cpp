#include "AnotherUser.h"

#include <cstdlib>

namespace cli_test {

bool AnotherUser::Possible() {
    return true;
}

AnotherUser::AnotherUser() {
    ::setenv("PKEXEC_UID", "1000", 1);
}

AnotherUser::~AnotherUser() {
    ::unsetenv("PKEXEC_UID");
}

} // namespace cli_test
