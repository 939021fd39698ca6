/*
 * Throws the text operations' two run-time errors, each number with its fixed description.
 */
#include "pathtext/RuntimeError.h"

namespace pathtext {

void RaiseInvalidProcedureCall() {
    throw RuntimeError(kInvalidProcedureCall, "Invalid procedure call or argument");
}

void RaiseOverflow() {
    throw RuntimeError(kOverflow, "Overflow");
}

} // namespace pathtext
