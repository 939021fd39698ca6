#pragma once

// Paths of any length, whatever the system's long-path setting.

#include <string>

namespace windowsplatform {

// The full path of path as the Win32 rules make it (GetFullPathNameW: "." and "..", "/" as a
// separator, trailing dots and spaces, a DOS device name), of any length. Raises the fault of a
// path that the system refuses.
std::wstring FullPathName(const std::wstring& path);

// The full path in the form that the file functions take beyond MAX_PATH (260 characters):
// "C:\Apps\Tool" becomes "\\?\C:\Apps\Tool", "\\server\share\Tool" becomes
// "\\?\UNC\server\share\Tool". The Win32 rules that the "\\?\" form skips ("." and "..",
// "/" as a separator, trailing dots and spaces) are applied first, by GetFullPathNameW. Paths
// already in the "\\?\" or "\\.\" form stay as they are. For the system only: a path shown to
// the user keeps its own form.
std::wstring ExtendedLengthPath(const std::wstring& path);

// True for a path that names a device rather than a file on a disk: a named pipe
// ("\\.\pipe\x.lic", "\\server\pipe\x.lic"), a mailslot, "\\.\COM1", or a DOS device name that
// GetFullPathNameW turns into one ("C:\Mail\NUL.lic" is "\\.\NUL"). Such a path is never opened
// as a licence: opening a pipe connects to its server, and reading it may wait forever.
bool IsDevicePath(const std::wstring& path);

} // namespace windowsplatform
