#pragma once

// The licence folder, opened once for writing into it by its descriptor: every step of a replace
// names its files relative to it (openat, renameat), so the folder cannot change between the
// steps, and the length of its path does not matter.

#include <string>

#include "FileDescriptor.h"

namespace linuxplatform {

class HeldFolder {
public:
    // The folder that path leads to now, links followed: the folder of a destination that the
    // user named. Opened for reading, so that fsync works on it; a folder that may be written
    // but not listed is still held (O_PATH), only not synced. A missing folder is an
    // installer::PathNotFound.
    static HeldFolder Reached(const std::string& path);

    const std::string& path() const noexcept { return path_; }
    int descriptor() const noexcept { return folder_.get(); }

    // Makes the changes of the folder's entries (a rename) durable, where the folder was opened
    // for reading. Its failure endangers no file, so it raises nothing.
    void sync() const noexcept;

private:
    HeldFolder(std::string path, FileDescriptor folder, bool syncable);

    std::string path_;
    FileDescriptor folder_;
    bool syncable_;
};

} // namespace linuxplatform
