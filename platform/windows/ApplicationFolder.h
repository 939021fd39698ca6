#pragma once

#include <string>

#include "UniqueHandle.h"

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

// A folder held open so that, while the holder lives, path names this folder: opened without
// following a reparse point, and without sharing deletion, so that it cannot be renamed, removed
// or replaced by a junction meanwhile. Refused (ERROR_CANT_RESOLVE_FILENAME) when path is a
// reparse point itself or leads to the folder through one (its final path differs), and when
// it is not a folder (ERROR_DIRECTORY).
class HeldFolder {
public:
    explicit HeldFolder(const std::wstring& path);

    const std::wstring& path() const noexcept { return path_; }

private:
    std::wstring path_;
    UniqueHandle folder_;
};

} // namespace windowsplatform
