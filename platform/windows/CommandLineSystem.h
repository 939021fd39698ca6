#pragma once

// What the command-line installer (cli/) asks of the system, the same functions on Linux
// (platform/linux/CommandLineSystem.h): the caller's names as the core's paths, the licence file
// it names, the removal of an installed licence, the helper's write into the program's own
// folder, text between the core's UTF-16 and UTF-8, whom the program runs for, and a hold
// on what would end it between a change and its record (SignalHold.h: HoldUntilReported).
// Names are given as the caller gave them, in UTF-8. Failures raise the fault types of
// installer/FileFaults.h or an installer::SystemFailure, never a sentence of their own; a name
// that is not valid UTF-8 gives nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Elevation.h"
#include "HeldFolder.h"
#include "SignalHold.h"
#include "installer/ByteSource.h"

namespace windowsplatform {

// A core path as the native path people read, in UTF-8.
std::string NativeText(const std::u16string& path);

// UTF-16 text as UTF-8 (an unpaired surrogate becomes U+FFFD), and UTF-8 as UTF-16: nothing for
// text that is not valid UTF-8 or holds a zero byte.
std::string Utf8(const std::u16string& text);
std::optional<std::u16string> CoreText(const std::string& text);

// The folder of the path the program was started by, as the window program takes it, in the
// core's form; a Windows path always has one.
std::optional<std::u16string> ProgramFolder();

// A folder the caller named, as its full path (GetFullPathNameW) in the core's form; nothing
// when the name is not valid UTF-8. Raises installer::PathNotFound when it, or a part of its
// path, is no folder, and the fault of the lookup otherwise (installer::FileNotFound when it is
// not there).
std::optional<std::u16string> ExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give
// (GetFullPathNameW); nothing when the name is not valid UTF-8.
std::optional<std::u16string> FullPath(const std::string& file);

// A file the caller named, opened once for reading with the caller's own rights: every check
// and the copy use this open file, so the name is never looked up a second time and a file
// swapped in meanwhile is never read.
class LicenceSource {
public:
    // Raises the open's fault unless file is an existing file on a disk that can be read: a
    // device path (a pipe, "NUL") is never opened, and a folder is refused on its handle.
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
// Returns false when nothing has that name. A folder, or a symbolic link to one, is refused
// (installer::NotRegularFile), and so is a read-only licence (installer::ReadOnly, as the copy
// does not replace one), without a change. A removal that an antivirus or indexer holds up is
// tried again for about a second, as the copy's replace is. In a dry run the same checks are made
// and nothing is removed.
bool RemoveInstalledLicence(const std::u16string& destination, bool dryRun);

// Writes the removal of the licence at destination to disk. Nothing to do here: Windows gives a
// program no sync of a folder's entries.
void MakeRemovalDurable(const std::u16string& destination);

// The program's own folder, for the privileged helper's write of one licence into it.
class OwnFolder {
public:
    // The folder of the program file's final path, held open until this is destroyed, with the
    // program's own file kept in it (HeldFolder): it can be neither renamed, removed, nor emptied
    // and made a junction meanwhile, and the write goes through its handle. Raises the fault when
    // it cannot be held.
    OwnFolder();

    // The folder in the core's form.
    std::optional<std::u16string> path() const;

    // Replaces the licence name (one name, checked by the name rule) in the folder atomically by
    // exactly size bytes of input (WriteFileReplacing into the held folder); true when it
    // replaced an earlier file.
    bool replace(const std::u16string& name, std::uint64_t size,
                 const installer::ByteSource& input) const;

private:
    HeldFolder folder_;
};

// The largest licence that the helper's write can take: what its command line can carry.
inline constexpr std::uint64_t kLargestWrittenLicence = kLargestLicenceWithConsent;

// True when this program runs with raised rights for another user: never here, as Windows starts
// a program with consent for the user who asked.
bool RunningForAnotherUser();

} // namespace windowsplatform
