#pragma once

// Turns a failed system call's errno into the run-time error that the core expects.

#include "pathtext/RuntimeError.h"

namespace gtkplatform {

// "Permission denied" (70) because the licence folder or the destination refuses this user the
// write (EACCES, EPERM): the one failure that an administrator's consent can overcome. A
// read-only licence file, a read-only file system or a full disk are other errors.
class WriteRefused final : public pathtext::RuntimeError {
public:
    WriteRefused();
};

// What a missing name means for the call that failed: a file that is not there (53) or a
// folder on the way to it (76).
enum class MissingName { File, Path };

int ErrorNumberForErrno(int errnoValue, MissingName missing) noexcept;

[[noreturn]] void RaiseErrno(int errnoValue, MissingName missing);

// For a write into the licence folder (a new file, a rename, the destination's write access):
// WriteRefused for EACCES and EPERM, otherwise as RaiseErrno with a missing folder.
[[noreturn]] void RaiseWriteError(int errnoValue);

} // namespace gtkplatform
