#pragma once

// A failed Windows call's Win32 code as the fault types of installer/FileFaults.h, or as a
// SystemError for a code that no fault type stands for. The same functions as the Linux
// backend's, for errno; which code becomes which fault is one table of cases that both backends'
// tests pass (tests/platform/SystemErrorCases.h).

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

// What a missing name means for the call that failed: a file that is not there (53) or a folder
// on the way to it (76). Windows tells the two apart itself, except for a folder opened by its
// own name, which it reports as a missing file.
enum class MissingName { File, Path };

// The legacy number of a SystemError: 57 for a device error, 52 for a name the file system
// refuses, 75 for the rest. A code that a fault type stands for never gets here.
int ErrorNumberFor(DWORD code) noexcept;

// Raises the fault type that code stands for (a missing file or path, access denied, a file in
// use, a write-protected disk, a full disk), otherwise a SystemError.
[[noreturn]] void RaiseSystemError(DWORD code, MissingName missing);

// The same for the calling thread's last Win32 error.
[[noreturn]] void RaiseLastError(MissingName missing);

// For a write into the licence folder (a new file, the folder held for it):
// installer::WriteRefused for ERROR_ACCESS_DENIED, otherwise as RaiseSystemError with a missing
// folder.
[[noreturn]] void RaiseWriteError(DWORD code);

} // namespace windowsplatform
