#pragma once

// The faults of the file operations, one type each, raised alike by both backends whatever their
// system calls said. Each type has one row in the table of FileFaults.cpp: the legacy program's
// error number, which the window program reports, and the one sentence that the command-line
// installer gives for it. A backend raises a type and never chooses a number.

#include <cstdint>
#include <string>
#include <vector>

#include "pathtext/RuntimeError.h"

namespace installer {

// The rows of the table.
enum class Fault {
    FileNotFound,
    PathNotFound,
    FolderExists,
    ReadOnly,
    AccessDenied,
    WriteRefused,
    DiskFull,
    IsFolder,
    NotRegularFile,
    IsDevice,
    ForeignLink,
    SourceChanged,
    TooLarge,
    WrongInputLength,
    InUse,
    ReadOnlyFileSystem,
    NoTemporaryName,
    BadFileName,
    Redirected,
};

// The legacy error number of a fault (53, 76, 75, 70, 61, 52).
int LegacyNumberOf(Fault fault) noexcept;

// The fault's sentence as the table holds it: each "{}" stands for a detail of one fault (a kind
// of file, a user, a number of bytes).
const char* MessageOf(Fault fault) noexcept;

// A fault of the table: its number and the legacy description as a run-time error, and its
// sentence.
class FileFault : public pathtext::RuntimeError {
public:
    Fault fault() const noexcept { return fault_; }
    // The table's sentence with this fault's detail.
    std::string message() const;

protected:
    explicit FileFault(Fault fault, std::vector<std::string> details = {});

private:
    Fault fault_;
    std::vector<std::string> details_;
};

// A file that is not there (53).
class FileNotFound final : public FileFault {
public:
    FileNotFound() : FileFault(Fault::FileNotFound) {}
};

// A folder on the way to a file that is not there, or a part of the path that is no folder (76).
class PathNotFound final : public FileFault {
public:
    PathNotFound() : FileFault(Fault::PathNotFound) {}
};

// A folder to be created exists already (75, as MkDir reports it).
class FolderExists final : public FileFault {
public:
    FolderExists() : FileFault(Fault::FolderExists) {}
};

// A licence that may not be written: no write permission bit on Linux (also for root), the
// read-only attribute on Windows (70). Neither the copy replaces it nor a removal removes it.
class ReadOnly final : public FileFault {
public:
    ReadOnly() : FileFault(Fault::ReadOnly) {}
};

// The system refused this user something other than a write into the licence folder: reading a
// file, removing one (70).
class AccessDenied : public FileFault {
public:
    AccessDenied() : FileFault(Fault::AccessDenied) {}

protected:
    explicit AccessDenied(Fault fault) : FileFault(fault) {}
};

// "Permission denied" (70) because the licence folder or the destination refuses this user the
// write: the one failure that an administrator's consent can overcome. A read-only licence file,
// a read-only file system or a full disk are other errors.
class WriteRefused final : public AccessDenied {
public:
    WriteRefused() : AccessDenied(Fault::WriteRefused) {}
};

// No room left on the disk, or over this user's quota (61).
class DiskFull final : public FileFault {
public:
    DiskFull() : FileFault(Fault::DiskFull) {}
};

// What a file that is no regular file is.
enum class FileKind { Folder, Device, Fifo, Socket, Other };

// "a folder", "a device", "a FIFO", "a socket" or "something else".
const char* KindWords(FileKind kind) noexcept;

// A chosen file that is a folder, a FIFO, a socket or something else, never a device (IsDevice):
// it was never opened for reading (75). A folder has a row of its own (Fault::IsFolder).
class NotRegularFile final : public FileFault {
public:
    explicit NotRegularFile(FileKind kind);

    FileKind kind() const noexcept { return kind_; }

private:
    FileKind kind_;
};

// A chosen file that is a device ("NUL", "\\.\pipe\x", a terminal, /dev/zero): it was never
// read (75).
class IsDevice final : public FileFault {
public:
    IsDevice() : FileFault(Fault::IsDevice) {}
};

// A chosen file whose path holds, in any part, a symbolic link that another user owns, which a
// program running as root does not follow (70): that user could point it at any file root may
// read, and the copy would hand its bytes out. The kernel's protected_symlinks applies the rule
// only in sticky world-writable folders; here it holds in every folder.
class ForeignLink final : public FileFault {
public:
    ForeignLink(std::string link, std::uint32_t owner);

    // The link's path as it was walked to ("u/d" of "u/d/TALVO.LIC").
    const std::string& link() const noexcept { return link_; }
    // The link's owner (a user ID).
    std::uint32_t owner() const noexcept { return owner_; }

private:
    std::string link_;
    std::uint32_t owner_;
};

// A chosen file that changed while it was copied (a download still running): its size or time
// of change differ from when it was opened (75).
class SourceChanged final : public FileFault {
public:
    SourceChanged() : FileFault(Fault::SourceChanged) {}
};

// A chosen file larger than a licence can be (75): it is not copied.
class TooLarge final : public FileFault {
public:
    TooLarge(std::uint64_t size, std::uint64_t largest);

    std::uint64_t size() const noexcept { return size_; }

private:
    std::uint64_t size_;
};

// An input that did not hold exactly the bytes announced: it ended early, or it held more (75).
class WrongInputLength final : public FileFault {
public:
    explicit WrongInputLength(std::uint64_t announced);

    std::uint64_t announced() const noexcept { return announced_; }

private:
    std::uint64_t announced_;
};

// A file that another program holds: a sharing or lock violation on Windows (after the copy has
// tried again for about a second), a busy file or mount point on Linux (70, as the legacy
// program reported a locked file).
class InUse final : public FileFault {
public:
    InUse() : FileFault(Fault::InUse) {}
};

// A file system, or a disk, that is mounted read-only or write-protected (70, as the legacy
// program reported a write-protected disk). Not a refusal of this user: no consent helps.
class ReadOnlyFileSystem final : public FileFault {
public:
    ReadOnlyFileSystem() : FileFault(Fault::ReadOnlyFileSystem) {}
};

// Every temporary name the copy tried in the licence folder was taken (75: the program itself
// chose the name, so it is not the caller's "File already exists", 58).
class NoTemporaryName final : public FileFault {
public:
    NoTemporaryName() : FileFault(Fault::NoTemporaryName) {}
};

// A name that no file can have: a zero character, text that is no valid UTF-16 or UTF-8, "." or
// ".." as a licence's name, a folder with ":" on Linux (52).
class BadFileName final : public FileFault {
public:
    BadFileName() : FileFault(Fault::BadFileName) {}
};

// A name that, once opened, turned out to lead elsewhere: a folder reached through a reparse
// point where its final path was required, or a link in a licence's place that the system
// followed although asked not to (Wine). Nothing is done to what it leads to (75).
class Redirected final : public FileFault {
public:
    Redirected() : FileFault(Fault::Redirected) {}
};

// Any other failed system call (a device error, a name too long for the file system): the number
// the backend's table of system codes gives, and the system's own words (UTF-8, no line break),
// for a program that reports to people.
class SystemFailure : public pathtext::RuntimeError {
public:
    SystemFailure(int number, std::string systemText);

    const std::string& systemText() const noexcept { return systemText_; }

private:
    std::string systemText_;
};

} // namespace installer
