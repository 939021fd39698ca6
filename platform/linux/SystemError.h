#pragma once

// Turns a failed system call's errno into the run-time error that the core expects.

#include "pathtext/RuntimeError.h"

namespace linuxplatform {

// The run-time error of a failed system call. It keeps the errno value, so that a program that
// reports to people (the command-line installer) can give the system's own text.
class SystemError : public pathtext::RuntimeError {
public:
    SystemError(int number, int errnoValue);

    int errnoValue() const noexcept { return errnoValue_; }

private:
    int errnoValue_;
};

// "Permission denied" (70) because the licence folder or the destination refuses this user the
// write (EACCES, EPERM): the one failure that an administrator's consent can overcome. A
// read-only licence file, a read-only file system or a full disk are other errors.
class WriteRefused final : public SystemError {
public:
    explicit WriteRefused(int errnoValue);
};

// "Path/File access error" (75) for a chosen file that is no regular file (a folder, a FIFO, a
// device, a socket): it was never opened for reading. It keeps the file's mode, so that a program
// that reports to people can name the kind of file.
class NotRegularFile final : public pathtext::RuntimeError {
public:
    explicit NotRegularFile(unsigned int mode);

    unsigned int mode() const noexcept { return mode_; }

private:
    unsigned int mode_;
};

// "Path/File access error" (75) for an input that did not hold exactly the bytes announced: it
// ended early, or it held more.
class WrongInputLength final : public pathtext::RuntimeError {
public:
    WrongInputLength();
};

// "Path/File access error" (75) for a chosen file that changed while it was copied (a download
// still running): its size or time of change differ from when it was opened.
class SourceChanged final : public pathtext::RuntimeError {
public:
    SourceChanged();
};

// What a missing name means for the call that failed: a file that is not there (53) or a
// folder on the way to it (76).
enum class MissingName { File, Path };

int ErrorNumberForErrno(int errnoValue, MissingName missing) noexcept;

[[noreturn]] void RaiseErrno(int errnoValue, MissingName missing);

// For a write into the licence folder (a new file, a rename, the destination's write access):
// WriteRefused for EACCES and EPERM, otherwise as RaiseErrno with a missing folder.
[[noreturn]] void RaiseWriteError(int errnoValue);

} // namespace linuxplatform
