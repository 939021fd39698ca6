#pragma once

// Turns a failed system call's errno into the run-time error that the core expects.

namespace gtkplatform {

// What a missing name means for the call that failed: a file that is not there (53) or a
// folder on the way to it (76).
enum class MissingName { File, Path };

int ErrorNumberForErrno(int errnoValue, MissingName missing) noexcept;

[[noreturn]] void RaiseErrno(int errnoValue, MissingName missing);

} // namespace gtkplatform
