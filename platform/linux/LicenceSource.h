#pragma once

// The FILE the caller names for install, opened once. The same on Windows
// (platform/windows/LicenceSource.h); part of what the command line asks of the system
// (CommandLineSystem.h).

#include <cstdint>
#include <memory>
#include <string>

namespace linuxplatform {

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

} // namespace linuxplatform
