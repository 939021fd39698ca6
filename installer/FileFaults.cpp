#include "installer/FileFaults.h"

#include <string>
#include <utility>
#include <vector>

#include "installer/Errors.h"

namespace installer {

namespace {

struct FaultRow {
    Fault fault;
    int number;
    const char* message;
};

// The one table: each fault, its legacy number and its sentence. The numbers are those the legacy
// program's file statements gave for the same failure, whatever the system's own code was: 70
// for a refusal (no permission, a locked file, a write-protected disk), 75 for a file or folder
// that cannot be used as asked.
constexpr FaultRow kFaultTable[] = {
    {Fault::FileNotFound, kFileNotFound, "No such file or directory"},
    {Fault::PathNotFound, kPathNotFound, "a folder on its path does not exist"},
    {Fault::FolderExists, kPathFileAccessError, "a folder of that name exists already"},
    {Fault::ReadOnly, kPermissionDenied, "the licence is read-only"},
    {Fault::AccessDenied, kPermissionDenied, "Permission denied"},
    {Fault::WriteRefused, kPermissionDenied, "Permission denied"},
    {Fault::DiskFull, kDiskFull, "the disk is full"},
    {Fault::IsFolder, kPathFileAccessError, "it is a folder, not a licence file"},
    {Fault::NotRegularFile, kPathFileAccessError, "it is {}, not a regular file"},
    {Fault::IsDevice, kPathFileAccessError, "it is a device, not a regular file"},
    {Fault::ForeignLink, kPermissionDenied,
     "refused: {} is a symbolic link of user {}; root follows only root's links"},
    {Fault::SourceChanged, kPathFileAccessError, "it changed while it was copied"},
    {Fault::TooLarge, kPathFileAccessError,
     "it is {} bytes, larger than a licence can be ({} bytes)"},
    {Fault::WrongInputLength, kPathFileAccessError, "standard input did not hold exactly {} bytes"},
    {Fault::InUse, kPermissionDenied, "the file is in use by another program"},
    {Fault::ReadOnlyFileSystem, kPermissionDenied, "Read-only file system"},
    {Fault::NoTemporaryName, kPathFileAccessError,
     "no temporary name was free in the licence folder"},
    {Fault::BadFileName, kBadFileName, "the name cannot be a file's name"},
    {Fault::Redirected, kPathFileAccessError, "a symbolic link or junction leads it elsewhere"},
};

const FaultRow& RowOf(Fault fault) noexcept {
    for (const FaultRow& row : kFaultTable) {
        if (row.fault == fault) {
            return row;
        }
    }
    return kFaultTable[0]; // every Fault has its row; a test walks them all
}

} // namespace

int LegacyNumberOf(Fault fault) noexcept {
    return RowOf(fault).number;
}

const char* MessageOf(Fault fault) noexcept {
    return RowOf(fault).message;
}

const char* KindWords(FileKind kind) noexcept {
    switch (kind) {
    case FileKind::Folder:
        return "a folder";
    case FileKind::Device:
        return "a device";
    case FileKind::Fifo:
        return "a FIFO";
    case FileKind::Socket:
        return "a socket";
    case FileKind::Other:
        break;
    }
    return "something else";
}

FileFault::FileFault(Fault fault, std::vector<std::string> details)
    : pathtext::RuntimeError(LegacyNumberOf(fault), ErrorDescription(LegacyNumberOf(fault))),
      fault_(fault), details_(std::move(details)) {}

std::string FileFault::message() const {
    std::string text = MessageOf(fault_);
    std::size_t from = 0;
    for (const std::string& detail : details_) {
        const std::size_t slot = text.find("{}", from);
        if (slot == std::string::npos) {
            break;
        }
        text.replace(slot, 2, detail);
        from = slot + detail.size();
    }
    return text;
}

NotRegularFile::NotRegularFile(FileKind kind)
    : FileFault(kind == FileKind::Folder ? Fault::IsFolder : Fault::NotRegularFile,
                {KindWords(kind)}),
      kind_(kind) {}

ForeignLink::ForeignLink(std::string link, std::uint32_t owner)
    : FileFault(Fault::ForeignLink, {link, std::to_string(owner)}), link_(std::move(link)),
      owner_(owner) {}

TooLarge::TooLarge(std::uint64_t size, std::uint64_t largest)
    : FileFault(Fault::TooLarge, {std::to_string(size), std::to_string(largest)}), size_(size) {}

WrongInputLength::WrongInputLength(std::uint64_t announced)
    : FileFault(Fault::WrongInputLength, {std::to_string(announced)}), announced_(announced) {}

SystemFailure::SystemFailure(int number, std::string systemText)
    : pathtext::RuntimeError(number, ErrorDescription(number)), systemText_(std::move(systemText)) {
}

} // namespace installer
