#include "HelperProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "ReadAndWrite.h"
#include "SystemError.h"

namespace linuxplatform {

namespace {

// A started process and the pipe to its standard input. Finishing closes the input first, so that
// a process still reading sees its end, then waits for it: no process is left behind, whichever
// way the streaming ends.
class RunningProcess {
public:
    explicit RunningProcess(int input) noexcept : input_(input) {}
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    ~RunningProcess() { finish(); }

    void started(pid_t process) noexcept { process_ = process; }
    bool isRunning() const noexcept { return process_ > 0; }
    int input() const noexcept { return input_.get(); }

    // True when the process ended with status 0.
    bool finish() noexcept {
        if (input_.get() >= 0) {
            input_.close();
        }
        if (process_ <= 0) {
            return false;
        }
        int status = 0;
        while (::waitpid(process_, &status, 0) < 0) {
            if (errno != EINTR) {
                process_ = -1;
                return false;
            }
        }
        process_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    FileDescriptor input_;
    pid_t process_ = -1;
};

// A helper that ended early (consent refused) makes the next write fail: with EPIPE, not by
// ending this program with SIGPIPE. The signal is blocked for this thread while streaming, and
// one that came meanwhile is taken back before the old mask returns.
class SigpipeBlocked {
public:
    SigpipeBlocked() noexcept {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
    ~SigpipeBlocked() {
        sigset_t pending;
        sigemptyset(&pending);
        if (sigismember(&previous_, SIGPIPE) == 0 && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGPIPE) == 1) {
            const timespec immediately{};
            sigtimedwait(&pipe_, nullptr, &immediately);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    sigset_t pipe_{};
    sigset_t previous_{};
};

// Starts command with input as its standard input and its standard output discarded; -1 when
// it could not be started.
pid_t Start(std::vector<std::string> arguments, int input) {
    std::vector<char*> argumentPointers;
    argumentPointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argumentPointers.push_back(argument.data());
    }
    argumentPointers.push_back(nullptr);
    // pkexec refuses some inherited settings (a SHELL not listed in /etc/shells), and neither it
    // nor the helper needs any: an empty environment.
    std::array<char*, 1> environment{nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    // The helper starts with SIGPIPE as the system has it, whatever this program did with it.
    sigset_t noSignals;
    sigset_t pipeSignal;
    sigemptyset(&noSignals);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pid_t process = -1;
    if (posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO) == 0 &&
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) ==
            0 &&
        posix_spawnattr_setsigmask(&attributes, &noSignals) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal) == 0) {
        if (posix_spawn(&process, arguments.front().c_str(), &actions, &attributes,
                        argumentPointers.data(), environment.data()) != 0) {
            process = -1;
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

// Sends exactly size bytes from source; false when the source is not exactly that long any
// more or the process stopped reading. The bytes that would complete the size are held back
// until the source's end is seen, so that a grown source reaches the process short.
bool Stream(const installer::ByteSource& source, int to, std::uint64_t size) {
    std::vector<char> chunk(kChunkSize);
    std::uint64_t sent = 0;
    for (;;) {
        const std::size_t count = source(chunk.data(), chunk.size());
        if (count == 0) {
            return sent == size;
        }
        if (sent + count > size) {
            return false;
        }
        if (sent + count == size) {
            char extra = 0;
            if (source(&extra, 1) != 0) {
                return false;
            }
        }
        if (!WriteFully(to, chunk.data(), count)) { // the process stopped reading (EPIPE)
            return false;
        }
        sent += count;
    }
}

} // namespace

bool RunWithInput(const std::vector<std::string>& command, const installer::ByteSource& source,
                  std::uint64_t size) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        RaiseLastError(MissingName::Path);
    }
    RunningProcess running(ends[1]);
    FileDescriptor processInput(ends[0]);
    running.started(Start(command, processInput.get()));
    // Only the process may hold the reading end: once it ends, writing fails instead of waiting.
    processInput.close();
    if (!running.isRunning()) {
        return false;
    }
    bool complete = false;
    {
        const SigpipeBlocked blocked;
        complete = Stream(source, running.input(), size);
    }
    const bool succeeded = running.finish();
    return complete && succeeded;
}

} // namespace linuxplatform
