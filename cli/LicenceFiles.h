#pragma once

// The files that the install and remove commands name, in the core's form, with the reason of
// every failure in words: the system's side (SystemFiles.h: platform::ProgramFolder,
// platform::LicenceSource, ...) gives nothing for a path without a core form or raises a fault
// type; what is here raises a cli::Failure with its sentence, the same on both systems, and
// nothing else. Files are named as the caller
// gave them (UTF-8 text; on Linux the native bytes as they stand).

#include <cstdint>
#include <optional>
#include <string>

#include "Failure.h"
#include "SystemFiles.h"
#include "pathtext/RuntimeError.h"

namespace cli {

// The failure of a path with no core form: what ("its path", "licence folder X") "cannot be
// expressed as a licence path", and why.
Failure InexpressiblePath(const std::string& what);

// The failure of a folder that cannot be the licence folder: what ("the program's folder",
// "licence folder X") "cannot be a licence folder", and why.
Failure UnusableFolder(const std::string& what);

// The failure of the program's own folder that the system could not find (or hold).
Failure ProgramFolderFailure(const pathtext::RuntimeError& error);

// The folder that holds the program file, symbolic links resolved, in the core's form
// (platform::ProgramFolder). Fails when it cannot be found or has no core form.
std::u16string RequireProgramFolder();

// A folder the caller named, as a full path in the core's form (platform::ExistingFolder). Fails
// when it is not an existing folder or its path has no core form.
std::u16string RequireExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give
// (platform::FullPath). Fails when its path has no core form.
std::u16string RequireFullPath(const std::string& file);

// A FILE the caller named, opened once for reading with the caller's own rights
// (platform::LicenceSource): every check and the copy use this open file.
class ChosenFile {
public:
    // Fails unless file is an existing regular file that can be read.
    explicit ChosenFile(const std::string& file);

    // The size it had when it was opened.
    std::uint64_t size() const noexcept { return open_->size(); }

    // True when destination exists and holds exactly this file's bytes, or is this file itself.
    bool holdsSameBytesAs(const std::u16string& destination) const;

    // Copies this file to destination with the backend's atomic replace (the window program's
    // copy), from its first byte.
    // True when it replaced an earlier file of that name.
    bool copyTo(const std::u16string& destination);

    // The SHA-256 of its bytes; nothing when they cannot be read again.
    std::optional<std::string> sha256() const noexcept;

private:
    std::optional<platform::LicenceSource> open_;
};

} // namespace cli
