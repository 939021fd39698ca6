#pragma once

// Win32 error codes as the program's run-time errors (installer/Errors.h).

#include <windows.h>

#include "pathtext/RuntimeError.h"

namespace windowsplatform {

// The run-time error of a failed Windows call. It keeps the Win32 error code, so that a program
// that reports to people (the command-line installer) can give the system's own text.
class SystemError : public pathtext::RuntimeError {
public:
    SystemError(int number, DWORD code);

    DWORD code() const noexcept { return code_; }

private:
    DWORD code_;
};

// "Permission denied" (70) because the licence folder refuses this user the temporary file
// (ERROR_ACCESS_DENIED): the one failure that an administrator's consent can overcome. A
// read-only licence file or a file in use are other errors.
class WriteRefused final : public SystemError {
public:
    WriteRefused();
};

// The run-time error number that stands for a Win32 error code.
int ErrorNumberFor(DWORD code) noexcept;

// Raises the run-time error for code.
[[noreturn]] void RaiseSystemError(DWORD code);

// Raises the run-time error for the calling thread's last Win32 error.
[[noreturn]] void RaiseLastError();

} // namespace windowsplatform
