#pragma once

// The system's side of the command-line installer, one implementation per backend
// (linux/LicenceFiles.cpp, windows/LicenceFiles.cpp). Files are named as the caller gave them
// (UTF-8 text; on Linux the native bytes as they stand); the core's paths are Windows-form
// UTF-16, mapped with the backend's NativePath functions. Every failure raises cli::Failure.

#include <cstdint>
#include <memory>
#include <string>

#include "SystemText.h"

namespace cli {

// The folder that holds the program file, symbolic links resolved, in the core's form.
std::u16string ProgramFolder();

// A folder the caller named, as a full path in the core's form. Fails when it is not an
// existing folder or its path has no core form.
std::u16string ExistingFolder(const std::string& folder);

// A file the caller named, as the full path in the core's form that the Open dialog would give.
// Fails when its path has no core form.
std::u16string FullPath(const std::string& file);

// A FILE the caller named, opened once for reading with the caller's own rights: every check
// and the copy use this open file, so the name is never looked up a second time and a file
// swapped in meanwhile is never read. One implementation per system.
class LicenceSource {
public:
    // Fails unless file is an existing regular file that can be read. Nothing but a regular
    // file is ever opened, so a FIFO cannot make the call wait and a device is never touched.
    explicit LicenceSource(const std::string& file);
    LicenceSource(const LicenceSource&) = delete;
    LicenceSource& operator=(const LicenceSource&) = delete;
    ~LicenceSource();

    // The size it had when it was opened.
    std::uint64_t size() const noexcept;

    // True when destination exists and holds exactly this file's bytes, or is this file itself.
    bool holdsSameBytesAs(const std::u16string& destination) const;

    // Copies this file to destination with the backend's atomic replace (the window program's
    // copy), from its first byte.
    void copyTo(const std::u16string& destination);

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

} // namespace cli
