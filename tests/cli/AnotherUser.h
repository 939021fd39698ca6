#pragma once

// The program started for another user, one implementation per system
// (linux/AnotherUser.cpp, windows/AnotherUser.cpp): on Linux as root through pkexec, which sets
// PKEXEC_UID; Windows starts no program for another user.

namespace cli_test {

class AnotherUser {
public:
    // False where the system has no such start: the tests that need it are skipped.
    static bool Possible();

    // While it lives, the program sees itself started for another user.
    AnotherUser();
    AnotherUser(const AnotherUser&) = delete;
    AnotherUser& operator=(const AnotherUser&) = delete;
    ~AnotherUser();
};

} // namespace cli_test
