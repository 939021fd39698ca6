#pragma once

// Files named relative to an open folder: the folder's path is never looked up again, so a folder
// that is renamed or re-pointed meanwhile is not followed. The calls go to ntdll, a known DLL,
// because only its calls take a folder's handle where Win32 takes a path. Each one reports as the
// Win32 call it stands for does: an invalid handle or false, with the Win32 error as the last
// error.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UniqueHandle.h"

namespace windowsplatform {

// What NtCreateFile is asked for, besides the folder and the name.
struct RelativeOpen {
    ACCESS_MASK access;
    ULONG share;
    // FILE_CREATE, FILE_OPEN, ...
    ULONG disposition;
    // FILE_NON_DIRECTORY_FILE, FILE_OPEN_REPARSE_POINT, ...; synchronous I/O is always added.
    ULONG options;
};

// Opens or creates name (one name, no "\") in folder.
UniqueHandle OpenInFolder(HANDLE folder, const std::wstring& name, const RelativeOpen& open);

// Gives the open file the name in folder, replacing a file of that name.
bool RenameIntoFolder(HANDLE file, HANDLE folder, const std::wstring& name);

// Marks the open file for deletion when its last handle closes: it goes by its handle, never by a
// name that may lead elsewhere by then.
bool DeleteWhenClosed(HANDLE file);

// True when the open file is the entry name of folder itself, as the system names the file now.
// Wine follows a symbolic link even when asked not to (FILE_OPEN_REPARSE_POINT), and names the
// file it reached by that file's own path, so a file reached through a link fails this: whatever
// such a handle is then used for would act on the link's target, wherever that is.
bool IsEntryOf(HANDLE file, HANDLE folder, const std::wstring& name);

// A name in a folder with its attributes, size and time of last change, as the listing gave them.
struct FolderEntry {
    std::wstring name;
    DWORD attributes;
    std::uint64_t size;
    FILETIME lastWrite;
};

// The entries of folder (without "." and ".."), read through its handle from the first. A listing
// that fails part way ends there.
std::vector<FolderEntry> EntriesOf(HANDLE folder);

} // namespace windowsplatform
