#pragma once

// The faults of the file operations, one type each, raised alike by both backends whatever their
// system calls said. Each is a run-time error with the number that the window program reports
// (the legacy program's), so the window program sees numbers and the command-line installer
// types; cli/FaultReason.cpp gives each type its sentence.

#include <cstdint>
#include <string>

#include "pathtext/RuntimeError.h"

namespace installer {

// A failed system call: the system's own words for it (UTF-8, no line break), for a program that
// reports to people.
class SystemFailure : public pathtext::RuntimeError {
public:
    SystemFailure(int number, std::string systemText);

    const std::string& systemText() const noexcept { return systemText_; }

private:
    std::string systemText_;
};

// "Permission denied" (70) because the licence folder or the destination refuses this user the
// write: the one failure that an administrator's consent can overcome. A read-only licence file,
// a read-only file system or a full disk are other errors.
class WriteRefused final : public SystemFailure {
public:
    explicit WriteRefused(std::string systemText);
};

// What a file that is no regular file is.
enum class FileKind { Folder, Device, Fifo, Socket, Other };

// A chosen file that is a folder, a FIFO, a socket or something else, never a device (IsDevice):
// it was never opened for reading. The number is the backend's (a folder is 70 on Windows, as
// opening it would say, and 75 on Linux); the others are 75.
class NotRegularFile final : public pathtext::RuntimeError {
public:
    NotRegularFile(FileKind kind, int number);

    FileKind kind() const noexcept { return kind_; }

private:
    FileKind kind_;
};

// "Path/File access error" (75) for a chosen file that is a device ("NUL", "\\.\pipe\x", a
// terminal, /dev/zero): it was never read.
class IsDevice final : public pathtext::RuntimeError {
public:
    IsDevice();
};

// "Permission denied" (70) for a chosen file whose name is a symbolic link that another user
// owns, which a program running as root does not follow: that user could point it at any file
// root may read, and the copy would hand its bytes out. The kernel's protected_symlinks applies
// the rule in sticky world-writable folders only; here it holds in every folder.
class ForeignLink final : public pathtext::RuntimeError {
public:
    explicit ForeignLink(std::uint32_t owner);

    // The link's owner (a user ID).
    std::uint32_t owner() const noexcept { return owner_; }

private:
    std::uint32_t owner_;
};

// "Path/File access error" (75) for a chosen file that changed while it was copied (a download
// still running): its size or time of change differ from when it was opened.
class SourceChanged final : public pathtext::RuntimeError {
public:
    SourceChanged();
};

// "Path/File access error" (75) for an input that did not hold exactly the bytes announced: it
// ended early, or it held more.
class WrongInputLength final : public pathtext::RuntimeError {
public:
    explicit WrongInputLength(std::uint64_t announced);

    std::uint64_t announced() const noexcept { return announced_; }

private:
    std::uint64_t announced_;
};

} // namespace installer
