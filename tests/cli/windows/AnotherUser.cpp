#include "AnotherUser.h"

namespace cli_test {

bool AnotherUser::Possible() {
    return false;
}

AnotherUser::AnotherUser() = default;

AnotherUser::~AnotherUser() = default;

} // namespace cli_test
