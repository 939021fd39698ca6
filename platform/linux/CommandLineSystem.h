#pragma once

// What the command-line installer (cli/) asks of the system, the same functions on Windows
// (platform/windows/CommandLineSystem.h): the caller's names as the core's paths, the licence
// file it names, the removal of an installed licence, the helper's write into the program's own
// folder, text between the core's UTF-16 and UTF-8, whom the program runs for, and a hold
// on what would end it between a change and its record (SignalHold.h: HoldUntilReported).
// Names are given as the caller gave them: here the native bytes as they stand. Failures raise the
// fault types of installer/FileFaults.h or an installer::SystemFailure, never a sentence of their
// own; a path that has no core form gives nothing.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "SignalHold.h"
#include "installer/ByteSource.h"

namespace linuxplatform {

// A core path as the native path people read, in UTF-8.
std::string NativeText(const std::u16string& path);

// UTF-16 text as UTF-8, and UTF-8 as UTF-16: nothing for text that is not valid UTF-8 or holds
// a zero byte.
std::string Utf8(const std::u16string& text);
std::optional<std::u16string> CoreText(const std::string& text);

// The folder that holds the program file, symbolic links resolved, in the core's form, as the
// window program takes it; nothing when its path has no core form (a name that holds a "\", or
// is not valid UTF-8) or holds a ":", which the window program refuses too.
std::optional<std::u16string> ProgramFolder();

// A folder the caller named, as its real path in the core's form; nothing when that has no core
// form or holds a ":". Raises installer::PathNotFound when it, or a part of its path, is no folder,
// and the fault of the lookup otherwise (installer::FileNotFound when it is not there).
std::optional<std::u16string> ExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give
// ("." and ".." resolved as text, links kept); nothing when it has no core form.
std::optional<std::u16string> FullPath(const std::string& file);

// A file the caller named, opened once for reading with the caller's own rights: every check
// and the copy use this open file, so the name is never looked up a second time and a file
// swapped in meanwhile is never read.
class LicenceSource {
public:
    // Raises the open's fault unless file is an existing regular file that can be read: nothing
    // but a regular file is ever opened, so a FIFO cannot make the call wait and a device is
    // never touched. Run as root, the program reads what a link points to only when root made the
    // link (installer::ForeignLink).
    explicit LicenceSource(const std::string& file);
    LicenceSource(const LicenceSource&) = delete;
    LicenceSource& operator=(const LicenceSource&) = delete;
    ~LicenceSource();

    // The size it had when it was opened.
    std::uint64_t size() const noexcept;

    // True when destination exists and holds exactly this file's bytes, or is this file itself.
    // Raises the fault of a failed read of this file.
    bool holdsSameBytesAs(const std::u16string& destination) const;

    // Copies this file to destination with the backend's atomic replace (the window program's
    // copy), from its first byte; true when it replaced an earlier file of that name.
    bool copyTo(const std::u16string& destination);

    // The SHA-256 of its bytes, read from the first one (Checksum.h).
    std::string sha256() const;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

// Removes the installed licence at destination (a full path in the core's form in an existing
// folder): the entry of that name itself, never what a symbolic link of that name leads to.
// Returns false when nothing has that name. Only a regular file or a symbolic link to one (or to
// nothing) is removed: a folder, a link to a folder, or anything else of that name is refused
// (installer::NotRegularFile with its kind), and so is a read-only licence (installer::ReadOnly,
// as the copy does not replace one), without a change. In a dry run the same checks are made and
// nothing is removed.
bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun);

// Writes the removal of the licence at destination to disk: the folder that held it is synced.
// A folder that this user may not list cannot be synced and is left alone.
void MakeRemovalDurable(const std::u16string& destination);

// The program's own folder, for the privileged helper's write of one licence into it.
class OwnFolder {
public:
    // Raises the fault when the folder cannot be found.
    OwnFolder();

    // The folder in the core's form; nothing when its path has none.
    std::optional<std::u16string> path() const;

    // Replaces the licence name (one name, checked by the name rule) in the folder atomically by
    // exactly size bytes of input (WriteFileReplacing); true when it replaced an earlier file.
    bool replace(const std::u16string& name, std::uint64_t size,
                 const installer::ByteSource& input) const;

private:
    std::string folder_;
};

// The largest licence that the helper's write can take: standard input carries any size, so only
// the command's own limit for a licence applies.
inline constexpr std::uint64_t kLargestWrittenLicence = std::numeric_limits<std::uint64_t>::max();

// True when this program runs as root for another user, started through pkexec (PKEXEC_UID is
// set): such a caller may not point root's writes at a folder of its choosing.
bool RunningForAnotherUser();

} // namespace linuxplatform
