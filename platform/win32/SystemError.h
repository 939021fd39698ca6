#pragma once

// Win32 error codes as the program's run-time errors (installer/Errors.h).

#include <windows.h>

namespace win32 {

// The run-time error number that stands for a Win32 error code.
int ErrorNumberFor(DWORD code) noexcept;

// Raises the run-time error for code.
[[noreturn]] void RaiseWin32Error(DWORD code);

// Raises the run-time error for the calling thread's last Win32 error.
[[noreturn]] void RaiseLastError();

} // namespace win32
