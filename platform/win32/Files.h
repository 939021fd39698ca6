#pragma once

// The file operations of the installer over the Win32 API. Failures raise run-time errors.

#include <string>

namespace win32 {

// Creates exactly one folder; fails when it exists already or its parent is missing. Any length:
// the path goes to the system in its "\\?\" form.
void CreateOneFolder(const std::wstring& path);

// Copies source to destination through a temporary file beside the destination, which then
// replaces the destination in one rename: a failed copy leaves an earlier destination intact and
// no temporary file behind, and copying a file onto itself loses nothing. Paths of any length
// work. Only a file on a disk is opened as the source (a pipe or a device is refused), and a
// source that changes while it is copied is refused. A replace that an antivirus or indexer
// holds up for a moment is tried again for about a second. When the destination's folder
// refuses this user the temporary file, the error is a WriteRefused.
void CopyFileReplacing(const std::wstring& source, const std::wstring& destination);

} // namespace win32
