#pragma once

// Win32 error codes as the program's run-time errors (installer/Errors.h).

#include <windows.h>

#include <string>

#include "installer/FileFaults.h"

namespace windowsplatform {

// The run-time error of a failed Windows call that no fault type of installer/FileFaults.h stands
// for, with the system's own words for it.
class SystemError final : public installer::SystemFailure {
public:
    SystemError(int number, DWORD code);
};

// The system's own words for a Win32 error code, in UTF-8, without the line break at their end.
std::string SystemText(DWORD code);

// The run-time error number that stands for a Win32 error code.
int ErrorNumberFor(DWORD code) noexcept;

// Raises the fault type that code stands for (a missing file or path, access denied, a full
// disk), otherwise a SystemError.
[[noreturn]] void RaiseSystemError(DWORD code);

// Raises the run-time error for the calling thread's last Win32 error.
[[noreturn]] void RaiseLastError();

} // namespace windowsplatform
