#include "ReplaceInFolder.h"

#include <windows.h>
#include <winternl.h>

#include <cwchar>
#include <string>

#include "FolderRelative.h"
#include "InUseRetry.h"
#include "SignalHold.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

constexpr int kTemporaryNameAttempts = 100;

constexpr wchar_t kTemporaryPrefix[] = L"~ApplyLic-";
constexpr wchar_t kTemporarySuffix[] = L".tmp";

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name that a TemporaryFile gets: the prefix, hexadecimal and decimal numbers with "-"
// between them, the suffix.
bool IsTemporaryName(const std::wstring& name) {
    const std::wstring prefix = kTemporaryPrefix;
    const std::wstring suffix = kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::wstring numbers =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return numbers.find_first_not_of(L"0123456789abcdef-") == std::wstring::npos;
}

bool IsPlainFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file, &information) != FALSE &&
           (information.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// Removes the temporary files of copies into the folder that were killed before they could
// remove their own. Each is opened for deletion as it is now, not as it was listed, without
// following a link: a running copy holds its file without sharing deletion, so the open fails on
// it and it stays, and a folder or link of that name was not made by a copy. Nothing here may
// fail the copy that cleans up.
void RemoveLeftovers(HANDLE folder, const std::wstring& own) {
    for (const FolderEntry& entry : EntriesOf(folder)) {
        if ((entry.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
            !IsTemporaryName(entry.name) || entry.name == own) {
            continue;
        }
        const UniqueHandle leftover =
            OpenInFolder(folder, entry.name,
                         {DELETE | FILE_READ_ATTRIBUTES, kShareAll, FILE_OPEN,
                          FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT});
        if (leftover.valid() && IsPlainFile(leftover.get()) &&
            IsEntryOf(leftover.get(), folder, entry.name)) {
            DeleteWhenClosed(leftover.get());
        }
    }
}

// The file a copy writes: a new, empty file with a unique name in the folder, open for writing.
// Created in the licence folder, it takes the permissions that the folder passes on to new files,
// as the licence it replaces did. It is held without sharing until it is renamed or removed:
// another copy's clean-up cannot delete it meanwhile (a sharing violation), and it is renamed and
// removed through this handle (DELETE), never by a name.
class TemporaryFile {
public:
    explicit TemporaryFile(HANDLE folder);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!renamed_) {
            DeleteWhenClosed(file_.get());
        }
    }

    HANDLE handle() const noexcept { return file_.get(); }
    const std::wstring& name() const noexcept { return name_; }

    // Makes the bytes durable, so that the rename never puts an incomplete file in place.
    void finish() const {
        if (FlushFileBuffers(file_.get()) == FALSE) {
            RaiseLastError(MissingName::File);
        }
    }

    // Gives the file name in folder, replacing a file of that name, in one step. A sharing
    // violation or a denied access that an antivirus or indexer causes is over in a moment:
    // those are tried again for a short while.
    void renameTo(HANDLE folder, const std::wstring& name) {
        RetryWhileInUse(
            [this, folder, &name] { return RenameIntoFolder(file_.get(), folder, name); });
        renamed_ = true;
    }

private:
    UniqueHandle file_;
    std::wstring name_;
    bool renamed_ = false;
};

TemporaryFile::TemporaryFile(HANDLE folder) {
    const DWORD process = GetCurrentProcessId();
    const ULONGLONG start = GetTickCount64();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        wchar_t name[64];
        std::swprintf(name, sizeof name / sizeof name[0], L"%ls%lx-%llx-%d%ls", kTemporaryPrefix,
                      static_cast<unsigned long>(process), start, attempt, kTemporarySuffix);
        file_ = OpenInFolder(folder, name,
                             {GENERIC_WRITE | DELETE, 0, FILE_CREATE, FILE_NON_DIRECTORY_FILE});
        if (file_.valid()) {
            name_ = name;
            return;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            RaiseWriteError(error);
        }
    }
    throw installer::NoTemporaryName();
}

} // namespace

// Windows' rename refuses a read-only destination by itself; checking first says so before any
// temporary file exists, and holds where the rename would not. A link of that name is what the
// rename would replace, so its own attributes count.
bool RequireReplaceable(HANDLE folder, const std::wstring& name) {
    const UniqueHandle existing = OpenInFolder(
        folder, name, {FILE_READ_ATTRIBUTES, kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT});
    BY_HANDLE_FILE_INFORMATION information{};
    if (!existing.valid() || GetFileInformationByHandle(existing.get(), &information) == FALSE) {
        return false;
    }
    // The rename would fail on it only after the whole copy, as access denied.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw installer::ReadOnly();
    }
    return true;
}

bool ReplaceInFolder(const HeldFolder& folder, const std::wstring& name,
                     const std::function<void(HANDLE output)>& write, const BetweenSteps& between) {
    HANDLE handle = folder.handle();
    const auto reached = [&between](ReplaceStep step) {
        if (between) {
            between(step);
        }
    };
    reached(ReplaceStep::Started);
    const bool replacing = RequireReplaceable(handle, name);
    reached(ReplaceStep::DestinationChecked);
    // Declared before the temporary file: a console event that comes during the copy acts only
    // once the temporary file is renamed or removed (and, when the command line reports the
    // change, once it is recorded and printed: HoldUntilReported).
    const SignalHold events;
    TemporaryFile temporary(handle);
    reached(ReplaceStep::TemporaryCreated);
    RemoveLeftovers(handle, temporary.name());
    reached(ReplaceStep::LeftoversRemoved);
    write(temporary.handle());
    temporary.finish();
    reached(ReplaceStep::Written);
    temporary.renameTo(handle, name);
    return replacing;
}

} // namespace windowsplatform
