#pragma once

#include <string>

namespace win32 {

// The full path of the running program file.
std::wstring ModuleFileName();

// The folder part of a program file's path, without a trailing "\" unless it is a drive root
// ("C:\Apps\Tool\x.exe" gives "C:\Apps\Tool", "C:\x.exe" gives "C:\").
std::wstring FolderOfFile(const std::wstring& filePath);

} // namespace win32
