#pragma once

#include <windows.h>

#include <string>

#include "UniqueHandle.h"

namespace windowsplatform {

// A folder held open for writing into it by its handle (FolderRelative.h): whatever becomes of
// its path meanwhile, what goes through the handle stays in this folder. It is opened for listing
// and traversal, sharing reading and writing but not deletion, so while it is held it can be
// neither renamed nor removed. Writing stays shared because Windows opens the folder for adding a
// file when a file is renamed into it (Wine does not, so its tests cannot show a refusal there);
// denying it would not stop a junction being put on the folder either, as that needs only
// FILE_WRITE_ATTRIBUTES, which sharing leaves alone (seen under Wine too). What stops a junction
// or mount point is a file kept in the folder (keep): Windows puts one only on an empty folder.
class HeldFolder {
public:
    // The folder at path, which must be its final path: opened without following a reparse
    // point, and refused (installer::Redirected) when path is a reparse point itself or leads to
    // the folder through one (its final path differs), and when it is not a folder
    // (installer::PathNotFound).
    explicit HeldFolder(const std::wstring& path);

    // The folder that path leads to now, links followed: the folder of a destination that the
    // user named. A missing folder, or a file in its place, is an installer::PathNotFound, as a
    // path through it would be; a folder that refuses this user is an installer::WriteRefused.
    static HeldFolder Reached(const std::wstring& path);

    // Holds the file name in this folder open for reading, sharing nothing but reading, as long as
    // the folder is held: it can be neither renamed, moved out nor removed, so the folder cannot
    // be emptied. Raises the error of the open.
    void keep(const std::wstring& name);

    const std::wstring& path() const noexcept { return path_; }
    HANDLE handle() const noexcept { return folder_.get(); }

private:
    HeldFolder(std::wstring path, UniqueHandle folder);

    std::wstring path_;
    UniqueHandle folder_;
    UniqueHandle kept_;
};

} // namespace windowsplatform
