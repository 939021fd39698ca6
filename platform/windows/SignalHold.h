#pragma once

// Holds the console's control events that end a console program (Ctrl+C, Ctrl+Break, its console
// window closed, a logoff, a shutdown), Windows' counterpart of the signals the Linux programs
// hold, while a change that must not be cut short runs, and acts on them once it is done: the
// copy either installs the licence or removes its temporary file, and only then does an event
// that came meanwhile end the program. TerminateProcess cannot be held; only an administrator may
// use it on a program that runs elevated.

namespace windowsplatform {

class SignalHold {
public:
    SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
    // Unless a HoldUntilReported is open: stops holding, and when an event came, ends the program
    // as the system's default handler would have (ExitProcess with STATUS_CONTROL_C_EXIT).
    ~SignalHold();
};

// While one is open, a SignalHold taken inside it (the copy's, the removal's) lasts until it
// closes rather than until the change itself is done: the command line opens one around each
// licence's change, its record in the event log and its line of output, so that an event that
// comes after the rename cannot end the program between the change and its record. Opening one
// holds nothing by itself: a program waiting before any change can still be interrupted. Closing
// it releases the hold taken inside, if any, as ~SignalHold would have.
class HoldUntilReported {
public:
    HoldUntilReported();
    HoldUntilReported(const HoldUntilReported&) = delete;
    HoldUntilReported& operator=(const HoldUntilReported&) = delete;
    ~HoldUntilReported();
};

} // namespace windowsplatform
