#pragma once

// File operations on native paths, failing with the core's run-time errors.

#include <string>

namespace gtkplatform {

// Creates exactly one folder: fails when it exists already (75) or its parent is missing (76).
void CreateFolder(const std::string& path);

// Copies source over destination in one atomic step: the bytes go to a new temporary file in
// the destination's folder, which replaces the destination by rename only once it is complete
// and on disk. On any failure the temporary file is removed and an earlier destination stays.
// A read-only destination (no write permission bit, or not writable for this user) is refused.
void CopyFile(const std::string& source, const std::string& destination);

} // namespace gtkplatform
