#include "SignalHold.h"

#include <cstddef>

#include <pthread.h>

namespace linuxplatform {

namespace {

constexpr std::size_t kHeldCount = SignalHold::kSignals.size();

// Which held signals came, by their index in kSignals.
volatile std::sig_atomic_t gArrived[kHeldCount];

// The one hold of the program: it copies or removes one licence at a time, on one thread. Taken
// by the first SignalHold, released when the last SignalHold is gone and no HoldUntilReported
// is open.
struct Hold {
    bool taken = false;
    int holds = 0;  // SignalHolds alive
    int scopes = 0; // HoldUntilReported open
    sigset_t previousMask{};
    std::array<struct sigaction, kHeldCount> previousActions{};
    std::array<bool, kHeldCount> caught{};
};

Hold gHold;

extern "C" void NoteArrival(int signalNumber) {
    for (std::size_t index = 0; index < kHeldCount; ++index) {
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

void Take() {
    const sigset_t held = HeldSet();
    // This thread does not see them at all, so no call of the copy is interrupted...
    pthread_sigmask(SIG_BLOCK, &held, &gHold.previousMask);
    // ...and a handler notes those that the kernel hands to another thread of the program (GTK
    // and GLib run threads of their own), where the default action would end the whole process.
    for (std::size_t index = 0; index < kHeldCount; ++index) {
        gArrived[index] = 0;
        gHold.caught[index] = false;
        struct sigaction current {};
        if (sigaction(SignalHold::kSignals[index], nullptr, &current) != 0 ||
            ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN)) {
            continue; // an ignored signal (nohup, the helper's own choice) stays ignored
        }
        struct sigaction noting {};
        noting.sa_handler = NoteArrival;
        noting.sa_mask = held;
        noting.sa_flags = SA_RESTART;
        gHold.previousActions[index] = current;
        gHold.caught[index] = sigaction(SignalHold::kSignals[index], &noting, nullptr) == 0;
    }
    gHold.taken = true;
}

void Release() {
    gHold.taken = false;
    // Signals pending for this thread arrive here, in the noting handler.
    pthread_sigmask(SIG_SETMASK, &gHold.previousMask, nullptr);
    for (std::size_t index = 0; index < kHeldCount; ++index) {
        if (gHold.caught[index]) {
            sigaction(SignalHold::kSignals[index], &gHold.previousActions[index], nullptr);
        }
    }
    // One after the other: a stop signal stops the program here, and once it is continued the
    // next one that came acts.
    for (std::size_t index = 0; index < kHeldCount; ++index) {
        if (gHold.caught[index] && gArrived[index] != 0) {
            gArrived[index] = 0;
            std::raise(SignalHold::kSignals[index]);
        }
    }
}

void ReleaseWhenUnused() {
    if (gHold.taken && gHold.holds == 0 && gHold.scopes == 0) {
        Release();
    }
}

} // namespace

SignalHold::SignalHold() {
    if (!gHold.taken) {
        Take();
    }
    ++gHold.holds;
}

SignalHold::~SignalHold() {
    --gHold.holds;
    ReleaseWhenUnused();
}

HoldUntilReported::HoldUntilReported() {
    ++gHold.scopes;
}

HoldUntilReported::~HoldUntilReported() {
    --gHold.scopes;
    ReleaseWhenUnused();
}

} // namespace linuxplatform
