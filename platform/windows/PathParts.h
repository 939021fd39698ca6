#pragma once

// The parts of a native path, by the last "\" (or "/", which the system takes as well).

#include <string>

namespace windowsplatform {

// The folder that holds path, without a final "\" unless it is a drive's root:
// "C:\Apps\Tool\x.exe" gives "C:\Apps\Tool", "C:\x.exe" gives "C:\", a bare name "".
std::wstring FolderOf(const std::wstring& path);

// The folder part with its final separator, ready to take a name: "C:\Apps\Tool\x.exe" gives
// "C:\Apps\Tool\", a bare name "".
std::wstring FolderWithSeparator(const std::wstring& path);

// True when both name the same path as the file system compares names: without regard to
// letter case, ordinally (no locale's rules).
bool SamePath(const std::wstring& first, const std::wstring& second);

// The last part of path: "C:\Apps\Tool\x.exe" gives "x.exe".
std::wstring NameOf(const std::wstring& path);

} // namespace windowsplatform
