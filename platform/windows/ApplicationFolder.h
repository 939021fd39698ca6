#pragma once

#include <windows.h>

#include <string>

namespace windowsplatform {

// The full path of the running program file.
std::wstring ModuleFileName();

// The application folder: the folder that holds the running program file, without a trailing
// "\" unless it is a drive's root.
std::wstring ApplicationFolder();

// The final path of the running program file: the file that the system started
// (QueryFullProcessImageNameW), opened and asked for its own path, with symbolic links,
// junctions and mount points resolved, in the usual form ("C:\...", "\\server\share\..."). The
// path the program was started by may lead elsewhere by now: a junction on it can be re-pointed.
std::wstring FinalProgramFileName();

// The final path of an open file or folder, in the usual form.
std::wstring FinalPathOf(HANDLE file);

} // namespace windowsplatform
