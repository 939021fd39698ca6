#pragma once

// Holds the signals that end a program from outside (Ctrl+C in a terminal: SIGINT; a logout or
// a closed terminal: SIGHUP; a plain kill: SIGTERM) while a step that must not be cut short runs,
// and acts on them once it is done: the copy either installs the licence or removes its temporary
// file, and only then does a signal that came meanwhile end the program.

#include <array>
#include <csignal>

namespace linuxplatform {

class SignalHold {
public:
    SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
    // Restores what was there before and raises each held signal that came, so that it does what
    // it would have done: by default, end the program.
    ~SignalHold();

    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

private:
    sigset_t previousMask_{};
    std::array<struct sigaction, kSignals.size()> previousActions_{};
    std::array<bool, kSignals.size()> caught_{};
};

} // namespace linuxplatform
