#pragma once

// Turns a failed system call's errno into the run-time error that the core expects.

#include <string>

#include "installer/FileFaults.h"

namespace linuxplatform {

// The run-time error of a failed system call that no fault type of installer/FileFaults.h stands
// for, with the system's own words for it.
class SystemError final : public installer::SystemFailure {
public:
    SystemError(int number, int errnoValue);
};

// The system's own words for an errno value, in UTF-8.
std::string SystemText(int errnoValue);

// What a missing name means for the call that failed: a file that is not there (53) or a
// folder on the way to it (76).
enum class MissingName { File, Path };

int ErrorNumberFor(int errnoValue, MissingName missing) noexcept;

// Raises the fault type that errnoValue stands for (a missing file or path, access denied, a
// full disk), otherwise a SystemError.
[[noreturn]] void RaiseSystemError(int errnoValue, MissingName missing);

// For a write into the licence folder (a new file, a rename, the destination's write access):
// installer::WriteRefused for EACCES and EPERM, otherwise as RaiseSystemError with a missing
// folder.
[[noreturn]] void RaiseWriteError(int errnoValue);

} // namespace linuxplatform
