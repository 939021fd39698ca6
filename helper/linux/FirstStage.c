// applylic-helper: what the package's polkit action lets pkexec start as root. It runs before
// anything else of the helper, with the caller's resource limits and ignored signals still in
// place, and makes a core dump impossible; then it starts the helper's write, the program that
// does the work (APPLYLIC_HELPER_WRITE_PATH, fixed when the package is built).
//
// A caller who let its processor time run out just as the helper started got a core file of
// root's in its own folder (SIGXCPU dumps core). Two things close that:
//   - it is linked static: a dynamic program's loader runs before the program's first line;
//   - the package installs it set-group-ID nogroup: a process whose group changes at execve is
//     not dumpable (fs.suid_dumpable) from the kernel's side of execve on. A signal that fell due
//     during execve is delivered before the first instruction, which no code can cover.

#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#ifndef APPLYLIC_HELPER_WRITE_PATH
#error "APPLYLIC_HELPER_WRITE_PATH must name the helper's write by its installed path"
#endif

// The write's own status for a write that did not happen.
enum { kExitFailed = 3 };

// "PKEXEC_UID=" or "SUDO_UID=" and a user ID of at most ten digits, with its terminating zero.
enum { kLongestUserId = 10 };
static char pkexecUser[sizeof "PKEXEC_UID=" + kLongestUserId];
static char sudoUser[sizeof "SUDO_UID=" + kLongestUserId];

// The variables the write gets: the user IDs that pkexec and sudo name, which it names in the
// system log, each under its own name. Only digits pass, so nothing but a number can reach the log
// through them. buffer holds "NAME=" and the longest ID; nothing when the variable is unset, empty,
// longer or not a number.
static char* UserIdVariable(const char* name, char* buffer, size_t bufferSize) {
    const char* userId = getenv(name);
    const size_t length = userId == NULL ? 0 : strlen(userId);
    if (length == 0 || length > kLongestUserId || strspn(userId, "0123456789") != length) {
        return NULL;
    }
    const int written = snprintf(buffer, bufferSize, "%s=%s", name, userId);
    return written > 0 && (size_t)written < bufferSize ? buffer : NULL;
}

static void IgnoreSignal(int signalNumber) {
    struct sigaction ignored = {0};
    ignored.sa_handler = SIG_IGN;
    sigaction(signalNumber, &ignored, NULL);
}

int main(int argumentCount, char* arguments[]) {
    (void)argumentCount;
    // Resource limits and ignored signals outlive execve: the write's own loader starts under
    // them too.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    IgnoreSignal(SIGXCPU);
    IgnoreSignal(SIGXFSZ);
    // Back to the caller's group (root's, under pkexec): nogroup was only for the execve. Before
    // the dumpable flag: a change of group sets it to fs.suid_dumpable.
    const gid_t callersGroup = getgid();
    if (setresgid(callersGroup, callersGroup, callersGroup) != 0) {
        return kExitFailed;
    }
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // A folder of the caller's (pkexec --keep-cwd) is where a core would have landed.
    if (chdir("/") != 0) {
        return kExitFailed;
    }
    // The path is the package's, never taken from the caller (argv[0], the environment). The
    // write gets the caller's arguments and no environment but the asking user's IDs: its dynamic
    // loader reads variables such as GLIBC_TUNABLES, and the write clears the environment once it
    // took those IDs. A variable that is not there leaves no gap: the list ends at the first NULL.
    char* environment[3] = {NULL, NULL, NULL};
    size_t variables = 0;
    char* const pkexecVariable = UserIdVariable("PKEXEC_UID", pkexecUser, sizeof pkexecUser);
    if (pkexecVariable != NULL) {
        environment[variables++] = pkexecVariable;
    }
    char* const sudoVariable = UserIdVariable("SUDO_UID", sudoUser, sizeof sudoUser);
    if (sudoVariable != NULL) {
        environment[variables++] = sudoVariable;
    }
    execve(APPLYLIC_HELPER_WRITE_PATH, arguments, environment);
    static const char kMessage[] =
        "applylic-helper: cannot start " APPLYLIC_HELPER_WRITE_PATH "; nothing was written\n";
    if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
        // Nobody to tell: the status says it.
    }
    return kExitFailed;
}
