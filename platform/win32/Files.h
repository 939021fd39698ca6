#pragma once

// The file operations of the installer over the Win32 API. Failures raise run-time errors.

#include <string>

namespace win32 {

// Creates exactly one folder; fails when it exists already or its parent is missing.
void CreateOneFolder(const std::wstring& path);

// Copies source to destination through a temporary file beside the destination, which then
// replaces the destination in one rename: a failed copy leaves an earlier destination intact and
// no temporary file behind, and copying a file onto itself loses nothing. When the destination's
// folder refuses this user the temporary file, the error is a WriteRefused.
void CopyFileReplacing(const std::wstring& source, const std::wstring& destination);

} // namespace win32
