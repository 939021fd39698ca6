#pragma once

// File operations on native paths, failing with the core's run-time errors.

#include <cstdint>
#include <string>

namespace gtkplatform {

// Creates exactly one folder: fails when it exists already (75) or its parent is missing (76).
void CreateFolder(const std::string& path);

// Copies source over destination in one atomic step: the bytes go to a new temporary file in
// the destination's folder, which replaces the destination by rename only once it is complete
// and on disk. On any failure the temporary file is removed and an earlier destination stays.
// A read-only destination (no write permission bit, or not writable for this user) is refused.
void CopyFile(const std::string& source, const std::string& destination);

// Installs exactly size bytes read from input (an open descriptor, such as a pipe) at
// destination, with the same atomic replace and read-only rule as CopyFile. An input that ends
// early or holds more is refused (75), and an earlier destination stays as it was.
void ReplaceFromStream(int input, const std::string& destination, std::uint64_t size);

} // namespace gtkplatform
