#pragma once

// Holds the signals that a terminal or a caller can send to end or stop a program (Ctrl+C:
// SIGINT; Ctrl+\: SIGQUIT; a logout or a closed terminal: SIGHUP; a plain kill: SIGTERM; Ctrl+Z
// and a background job's terminal access: SIGTSTP, SIGTTIN, SIGTTOU; a reader that went away:
// SIGPIPE) while a change that must not be cut short runs, and acts on them once it is done: the
// copy either installs the licence or removes its temporary file, and only then does a signal that
// came meanwhile end or stop the program. SIGKILL cannot be held; only root may send it to a
// program that runs as root.

#include <array>
#include <csignal>

namespace linuxplatform {

class SignalHold {
public:
    SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
    // Unless a HoldUntilReported is open: restores what was there before and raises each held
    // signal that came, so that it does what it would have done: by default, end the program
    // (or stop it, for the stop signals, until it is continued).
    ~SignalHold();

    static constexpr std::array<int, 8> kSignals = {SIGINT,  SIGQUIT, SIGHUP,  SIGTERM,
                                                    SIGTSTP, SIGTTOU, SIGTTIN, SIGPIPE};
};

// While one is open, a SignalHold taken inside it (the copy's, the removal's) lasts until it
// closes rather than until the change itself is done: the command line opens one around each
// licence's change, its record in the system log and its line of output, so that a signal that
// comes after the rename cannot end the program between the change and its record. Opening one
// holds nothing by itself: a program waiting for its input before any change can still be
// interrupted. Closing it releases the hold taken inside, if any, as ~SignalHold would have.
class HoldUntilReported {
public:
    HoldUntilReported();
    HoldUntilReported(const HoldUntilReported&) = delete;
    HoldUntilReported& operator=(const HoldUntilReported&) = delete;
    ~HoldUntilReported();
};

} // namespace linuxplatform
