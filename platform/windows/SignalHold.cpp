#include "SignalHold.h"

#include <windows.h>

namespace windowsplatform {

namespace {

// The one hold of the program, on the thread that changes licences: taken by the first
// SignalHold, released when the last SignalHold is gone and no HoldUntilReported is open.
struct Hold {
    bool taken = false;
    int holds = 0;  // SignalHolds alive
    int scopes = 0; // HoldUntilReported open
};

Hold gHold;

// Shared with the threads that the system starts to run the handler, under gLock.
SRWLOCK gLock = SRWLOCK_INIT;
CONDITION_VARIABLE gReleased = CONDITION_VARIABLE_INIT;
bool gHolding = false;
bool gArrived = false;

BOOL WINAPI NoteEvent(DWORD event) {
    AcquireSRWLockExclusive(&gLock);
    if (!gHolding) {
        ReleaseSRWLockExclusive(&gLock);
        return FALSE; // the next handler, by default the one that ends the program
    }
    gArrived = true;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // Once this handler returns the system ends the program, whatever it returns: it waits
        // until the hold ends, which then ends the program itself.
        while (gHolding) {
            SleepConditionVariableSRW(&gReleased, &gLock, INFINITE, 0);
        }
        ReleaseSRWLockExclusive(&gLock);
        return FALSE;
    }
    ReleaseSRWLockExclusive(&gLock);
    return TRUE;
}

void Take() {
    AcquireSRWLockExclusive(&gLock);
    gHolding = true;
    gArrived = false;
    ReleaseSRWLockExclusive(&gLock);
    // Without a console (the window program) there is nothing to hold, and nothing is lost.
    SetConsoleCtrlHandler(NoteEvent, TRUE);
    gHold.taken = true;
}

void Release() {
    gHold.taken = false;
    AcquireSRWLockExclusive(&gLock);
    gHolding = false;
    const bool arrived = gArrived;
    gArrived = false;
    WakeAllConditionVariable(&gReleased);
    ReleaseSRWLockExclusive(&gLock);
    SetConsoleCtrlHandler(NoteEvent, FALSE);
    if (arrived) {
        // What the system's default handler does with every one of these events.
        ExitProcess(STATUS_CONTROL_C_EXIT);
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

} // namespace windowsplatform
