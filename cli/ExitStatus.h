#pragma once

// The exit statuses of the command-line program and of the helpers' write.

namespace cli {

inline constexpr int kExitSuccess = 0;     // every file or product handled, or nothing to do
inline constexpr int kExitUnknownFile = 1; // at least one unknown file or product, none failed
inline constexpr int kExitUsage = 2;       // the command line is wrong
inline constexpr int kExitFailed = 3;      // at least one file (or the licence folder) failed

} // namespace cli
