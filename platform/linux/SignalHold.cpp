#include "SignalHold.h"

#include <cstddef>

#include <pthread.h>

namespace linuxplatform {

namespace {

// Which held signals came, by their index in kSignals. One hold at a time: the program copies
// one file at a time.
volatile std::sig_atomic_t gArrived[SignalHold::kSignals.size()];

extern "C" void NoteArrival(int signalNumber) {
    for (std::size_t index = 0; index < SignalHold::kSignals.size(); ++index) {
        if (SignalHold::kSignals[index] == signalNumber) {
            gArrived[index] = 1;
        }
    }
}

sigset_t HeldSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : SignalHold::kSignals) {
        sigaddset(&set, signalNumber);
    }
    return set;
}

} // namespace

SignalHold::SignalHold() {
    const sigset_t held = HeldSet();
    // This thread does not see them at all, so no call of the copy is interrupted...
    pthread_sigmask(SIG_BLOCK, &held, &previousMask_);
    // ...and a handler notes those that the kernel hands to another thread of the program (GTK
    // and GLib run threads of their own), where the default action would end the whole process.
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        gArrived[index] = 0;
        struct sigaction current {};
        if (sigaction(kSignals[index], nullptr, &current) != 0 ||
            ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN)) {
            continue; // an ignored signal (nohup) stays ignored
        }
        struct sigaction noting {};
        noting.sa_handler = NoteArrival;
        noting.sa_mask = held;
        noting.sa_flags = SA_RESTART;
        previousActions_[index] = current;
        caught_[index] = sigaction(kSignals[index], &noting, nullptr) == 0;
    }
}

SignalHold::~SignalHold() {
    // Signals pending for this thread arrive here, in the noting handler.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (caught_[index]) {
            sigaction(kSignals[index], &previousActions_[index], nullptr);
        }
    }
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (caught_[index] && gArrived[index] != 0) {
            gArrived[index] = 0;
            std::raise(kSignals[index]);
        }
    }
}

} // namespace linuxplatform
