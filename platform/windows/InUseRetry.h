#pragma once

// Antivirus programs and search indexers open a new file for a moment: a replace or a removal
// that they hold up is tried again for a short while before it counts as failed.

#include <functional>

namespace windowsplatform {

// Calls attempt (a Win32 call that reports failure as false, with the last error set) until it
// succeeds. A sharing violation or a denied access is tried again, 25 ms apart, for about a
// second; any other failure, or one that lasts, raises its fault (RaiseSystemError).
void RetryWhileInUse(const std::function<bool()>& attempt);

} // namespace windowsplatform
