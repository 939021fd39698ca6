#pragma once

// The file operations of the installer over the Win32 API. Failures raise run-time errors.

#include <windows.h>

#include <cstdint>
#include <string>

#include "HeldFolder.h"
#include "UniqueHandle.h"
#include "installer/BoundedCopy.h"
#include "installer/ByteSource.h"

namespace windowsplatform {

// A chosen file, opened once for reading with this user's own rights: every check and the copy
// use this open file, so its name is looked up once. Only a file on a disk is opened: a device
// path (a pipe, "NUL") is refused before it is opened and a device that a name turns out to be
// after it (installer::IsDevice, 75), a folder is refused on its handle
// (installer::NotRegularFile, 75). Others may read it meanwhile, nobody may write it.
class SourceFile {
public:
    explicit SourceFile(const std::wstring& path);

    HANDLE handle() const noexcept { return file_.get(); }
    // The size when it was opened.
    std::uint64_t size() const noexcept { return size_; }
    // True when other is this very file (the same volume and file index).
    bool isSameFileAs(HANDLE other) const;
    // The file's bytes from its first one. Every reader of the file starts here, so none depends
    // on where another left it; one reader at a time.
    installer::ByteSource bytesFromStart() const;
    // Hands exactly the bytes the file had when it was opened, from its first, to write: a file
    // that is shorter or longer by now, or that changed meanwhile, is refused
    // (installer::SourceChanged, 75).
    void copyContents(const installer::ByteSink& write) const;
    // Refuses (installer::SourceChanged, 75) a source whose size or time of change differ from
    // when it was opened.
    void requireUnchanged() const;
    // True when path names a file on a disk that holds exactly this file's bytes, or this file
    // itself. The path's folder is held and the file opened relative to it without following a
    // link: a path that cannot be opened or read, or that is a folder, a device, or a symbolic
    // link or other reparse point (whatever it leads to), is not the same. Reads this file from
    // its first byte to its end; a failed read of it raises the copy's error.
    bool holdsSameBytesAs(const std::wstring& path) const;

private:
    void rewind() const;

    UniqueHandle file_;
    BY_HANDLE_FILE_INFORMATION opened_{};
    std::uint64_t size_ = 0;
};

// Creates exactly one folder; fails when it exists already or its parent is missing. Any length:
// the path goes to the system in its "\\?\" form.
void CreateOneFolder(const std::wstring& path);

// Copies source to destination through a temporary file beside the destination, which then
// replaces the destination in one rename: a failed copy leaves an earlier destination intact and
// no temporary file behind, and copying a file onto itself loses nothing. The destination's folder
// is held (HeldFolder::Reached) for the whole copy, and every step names its file relative to it
// (ReplaceInFolder.h): a folder renamed or re-pointed meanwhile is not followed. Paths of any
// length work. Only a file on a disk is opened as the source (a pipe or a device is refused), and
// a source that changes while it is copied is refused (installer::SourceChanged). A replace that
// an antivirus or indexer holds up for a moment is tried again for about a second. When the
// destination's folder refuses this user the temporary file, the error is an
// installer::WriteRefused. Before it is renamed, the copy removes the temporary files that earlier
// copies into the same folder left behind when they were killed; one that a running copy still
// holds open stays. Returns true when it replaced an earlier file of the destination's name.
bool CopyFileReplacing(const std::wstring& source, const std::wstring& destination);

// The same from a source opened already, from its first byte. It reads at most the size the
// source had when it was opened (and one byte more, to see that it grew).
bool CopyFileReplacing(const SourceFile& source, const std::wstring& destination);

// Installs exactly size bytes read from input at destination, with the same held folder, atomic
// replace, temporary files and read-only rule as CopyFileReplacing; the bytes are written as they
// come. An input that ends early or holds more is refused (installer::WrongInputLength, 75), and
// an earlier destination stays as it was.
// A size larger than a licence can be (installer::kLargestLicence) is refused before the input
// is read (installer::TooLarge, 75).
bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const std::wstring& destination);

// The same into a folder held already, under name (one name, no "\").
bool WriteFileReplacing(const installer::ByteSource& input, std::uint64_t size,
                        const HeldFolder& folder, const std::wstring& name);

} // namespace windowsplatform
