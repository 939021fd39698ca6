#pragma once

// File operations on native paths, failing with the core's run-time errors.

#include <cstdint>
#include <string>

#include "FileDescriptor.h"

namespace gtkplatform {

// A chosen file, opened for reading with this user's own rights. Only a regular file is opened:
// a FIFO or a folder is refused (75) before a byte is read, and a missing or unreadable file
// fails as the copy does.
class SourceFile {
public:
    explicit SourceFile(const std::string& path);

    int descriptor() const noexcept { return file_.get(); }
    // The size when it was opened.
    std::uint64_t size() const noexcept { return size_; }
    // Back to the first byte, for another reader.
    void rewind();

private:
    FileDescriptor file_;
    std::uint64_t size_ = 0;
};

// Creates exactly one folder: fails when it exists already (75) or its parent is missing (76).
void CreateFolder(const std::string& path);

// Copies source over destination in one atomic step: the bytes go to a new temporary file in
// the destination's folder, which replaces the destination by rename only once it is complete
// and on disk. On any failure the temporary file is removed and an earlier destination stays.
// A read-only destination (no write permission bit, or not writable for this user) is refused.
// When the folder or the destination refuses this user the write, the error is a WriteRefused.
void CopyFile(const std::string& source, const std::string& destination);

// The same from a source opened already.
void CopyFile(const SourceFile& source, const std::string& destination);

// Installs exactly size bytes read from input (an open descriptor, such as a pipe) at
// destination, with the same atomic replace and read-only rule as CopyFile. An input that ends
// early or holds more is refused (75), and an earlier destination stays as it was.
void ReplaceFromStream(int input, const std::string& destination, std::uint64_t size);

} // namespace gtkplatform
