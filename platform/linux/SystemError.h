#pragma once

// A failed system call's errno as the fault types of installer/FileFaults.h, or as a SystemError
// for a code that no fault type stands for. The same functions as the Windows backend's, for
// Win32 codes; which code becomes which fault is one table of cases that both backends' tests
// pass (tests/platform/SystemErrorCases.h).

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

// The legacy number of a SystemError: 57 for a device error, 52 for a name the file system
// refuses, 75 for the rest. A code that a fault type stands for never gets here.
int ErrorNumberFor(int errnoValue) noexcept;

// Raises the fault type that errnoValue stands for (a missing file or path, access denied, a file
// in use, a read-only file system, a full disk), otherwise a SystemError.
[[noreturn]] void RaiseSystemError(int errnoValue, MissingName missing);

// The same for errno as the failed call left it.
[[noreturn]] void RaiseLastError(MissingName missing);

// For a write into the licence folder (a new file, a rename, the destination's write access):
// installer::WriteRefused for EACCES and EPERM, otherwise as RaiseSystemError with a missing
// folder.
[[noreturn]] void RaiseWriteError(int errnoValue);

} // namespace linuxplatform
