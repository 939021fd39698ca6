#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

bool IsRoot() {
    return ::geteuid() == 0;
}

int RunInChild(const std::function<int()>& body, bool asNobody) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        if (asNobody && IsRoot() && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace test_support
