#pragma once

// A test body run in a child process (POSIX): as an ordinary user when the tests run as root, and
// killed by a deadline instead of hanging the suite (a FIFO that waits for its writer, a hand-off
// that never ends); and whether the tests run as root, which some cases need.

#include <functional>

namespace test_support {

// Whether the tests run as root (effective user ID 0).
bool IsRoot();

// The user that root's tests run the child as.
inline constexpr unsigned int kNobody = 65534;

// Runs body in a child process, as nobody when asNobody (and the tests run as root); ends it
// with SIGALRM after 20 seconds. Returns body's result as the child's exit status (99 when the
// child could not become nobody), or 128 + the signal that ended the child.
int RunInChild(const std::function<int()>& body, bool asNobody = false);

} // namespace test_support
