#pragma once

// The program started for another user, one implementation per system
// (linux/AnotherUser.cpp, windows/AnotherUser.cpp): on Linux as root through pkexec, which sets
// PKEXEC_UID; Windows starts no program for another user.

namespace cli_test {

// False where the system has no such start: the tests that need it are skipped.
bool AnotherUserPossible();

// From here on the program sees itself started for another user (true), or not (false).
void StartForAnotherUser(bool another);

} // namespace cli_test
