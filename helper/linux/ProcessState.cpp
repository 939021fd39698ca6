#include "ProcessState.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace helper {

namespace {

// Signals that the caller's terminal (or a limit) sends and that would end or stop the write.
// SIGINT, SIGTERM and SIGHUP stay at their defaults: the copy holds them until its temporary
// file is renamed or removed.
constexpr std::array<int, 7> kIgnoredSignals = {SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU,
                                                SIGXFSZ, SIGXCPU, SIGPIPE};

void OpenStandardDescriptors() noexcept {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) < 0) {
            // The lowest free number is this one: no file the program opens later can become
            // its standard output and receive its messages.
            ::open("/dev/null", O_RDWR);
        }
    }
}

void CloseOtherDescriptors() noexcept {
    if (::close_range(STDERR_FILENO + 1, ~0U, 0) == 0) {
        return;
    }
    const long highest = ::sysconf(_SC_OPEN_MAX);
    for (long descriptor = STDERR_FILENO + 1; descriptor < highest; ++descriptor) {
        ::close(static_cast<int>(descriptor));
    }
}

// Interval timers survive execve, a set-user-ID one included: the caller's would send SIGALRM,
// SIGVTALRM or SIGPROF in the middle of the write.
void StopIntervalTimers() noexcept {
    const itimerval stopped{};
    for (const int timer : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) {
        ::setitimer(timer, &stopped, nullptr);
    }
}

bool IsIgnored(int signalNumber) noexcept {
    return std::find(kIgnoredSignals.begin(), kIgnoredSignals.end(), signalNumber) !=
           kIgnoredSignals.end();
}

void ResetSignals() noexcept {
    // Each straight to its own disposition: SIGXCPU and SIGXFSZ, which the first stage ignores,
    // are never at their default (a core dump) on the way.
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (signalNumber != SIGKILL && signalNumber != SIGSTOP) {
            std::signal(signalNumber, IsIgnored(signalNumber) ? SIG_IGN : SIG_DFL);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// As far as this process may: the hard limit needs CAP_SYS_RESOURCE to be raised.
void SetLimit(int resource, rlim_t value) noexcept {
    const rlimit wanted{value, value};
    if (::setrlimit(resource, &wanted) == 0) {
        return;
    }
    rlimit current{};
    if (::getrlimit(resource, &current) == 0) {
        const rlimit highest{current.rlim_max, current.rlim_max};
        ::setrlimit(resource, &highest);
    }
}

// The user root writes for, as pkexec and sudo named it: each a user ID of at most ten digits,
// which the system log's record names under the variable's own name. The rest of the environment
// goes.
class AskingUsersKept {
public:
    AskingUsersKept() noexcept {
        for (std::size_t index = 0; index < kVariables.size(); ++index) {
            const char* userId = std::getenv(kVariables[index]);
            const std::size_t length = userId == nullptr ? 0 : std::strlen(userId);
            if (length > 0 && length < userIds_[index].size() &&
                std::strspn(userId, "0123456789") == length) {
                std::memcpy(userIds_[index].data(), userId, length + 1);
            }
        }
    }

    // Back into the emptied environment.
    void restore() const noexcept {
        for (std::size_t index = 0; index < kVariables.size(); ++index) {
            if (userIds_[index][0] != '\0') {
                ::setenv(kVariables[index], userIds_[index].data(), 1);
            }
        }
    }

private:
    static constexpr std::array<const char*, 2> kVariables = {"PKEXEC_UID", "SUDO_UID"};
    // Each ID with its terminating zero; empty for one that is not kept.
    std::array<std::array<char, 11>, kVariables.size()> userIds_{};
};

} // namespace

void TakeOwnProcessState() noexcept {
    // No core of root's, before anything else: the first stage did the same, but execve made this
    // program dumpable again, and a core_pattern that pipes to a program ignores the limit. An
    // ordinary user's run stays dumpable: its core would be the user's own, and its /proc files
    // stay the user's to read.
    SetLimit(RLIMIT_CORE, 0);
    if (::geteuid() == 0) {
        ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
    // Descriptors next: everything below may open or report.
    OpenStandardDescriptors();
    CloseOtherDescriptors();
    StopIntervalTimers();
    ResetSignals();
    const AskingUsersKept askingUsers;
    ::clearenv();
    askingUsers.restore();
    ::umask(022);
    // A folder of the caller's would stay in use (and busy for an unmount) while this runs.
    if (::chdir("/") != 0) {
        // "/" always exists; nothing the program does depends on its folder.
    }
    SetLimit(RLIMIT_FSIZE, RLIM_INFINITY);
    SetLimit(RLIMIT_CPU, RLIM_INFINITY);
    SetLimit(RLIMIT_AS, RLIM_INFINITY);
    SetLimit(RLIMIT_DATA, RLIM_INFINITY);
}

std::uint64_t LargestFileAllowed() noexcept {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return 0;
    }
    return limit.rlim_cur == RLIM_INFINITY ? UINT64_MAX
                                           : static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace helper
