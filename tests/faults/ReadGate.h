#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace faults {

// Stops every read of one file in the kernel until the test has acted: a fanotify permission
// event holds the reading process, the test's action runs, and then the read goes on. With it a
// test changes the world at an exact point of a copy (the source changes, a signal comes),
// without a seam in the code under test. Needs root (CAP_SYS_ADMIN) and a kernel with fanotify
// permission events; Available() says whether this process has both.
class ReadGate {
public:
    // action(readNumber, reader) runs on the gate's own thread before read number readNumber
    // (from 1) of file, by process reader, goes on.
    using Action = std::function<void(int readNumber, pid_t reader)>;

    ReadGate(const std::filesystem::path& file, Action action);
    ReadGate(const ReadGate&) = delete;
    ReadGate& operator=(const ReadGate&) = delete;
    // Lets every waiting read go on and stops watching.
    ~ReadGate();

    static bool Available();

    int reads() const noexcept { return reads_.load(); }

private:
    void answerReads();

    Action action_;
    int notification_ = -1;
    int stop_ = -1;
    std::atomic<int> reads_{0};
    std::thread thread_;
};

} // namespace faults
