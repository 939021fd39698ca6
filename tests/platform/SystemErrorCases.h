#pragma once

// Which failure of a system call becomes which fault, the same on every system: each backend's
// tests give their system's codes for each failure (contract/SystemErrorCodes.h) and check that
// RaiseSystemError and RaiseWriteError raise what the row says.

#include <optional>
#include <vector>

#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace system_error_cases {

// What a failed call can have met, in words that hold on every system.
enum class Failure {
    NameMissing,        // the name itself is not there
    FolderMissing,      // a folder on the way is not there, or is no folder
    AccessDenied,       // the system refused this user
    InUse,              // another program holds the file
    ReadOnlyFileSystem, // a read-only mount, a write-protected disk
    DiskFull,           // no room, or over the quota
    DeviceError,        // the disk or the network failed
    NameRefused,        // a name the file system cannot take, or too long
    Other,              // anything else: too many links, a folder where a file was wanted, ...
};

// A fault type of the table, or a SystemFailure with this number and the system's own words.
struct Outcome {
    std::optional<installer::Fault> fault;
    int number;
};

inline Outcome Raises(installer::Fault fault) {
    return {fault, installer::LegacyNumberOf(fault)};
}

inline Outcome SystemFailure(int number) {
    return {std::nullopt, number};
}

struct Case {
    Failure failure;
    const char* what;
    Outcome missingFile; // RaiseSystemError with MissingName::File
    Outcome missingPath; // RaiseSystemError with MissingName::Path
    Outcome write;       // RaiseWriteError
};

inline std::vector<Case> Cases() {
    using installer::Fault;
    const Outcome denied = Raises(Fault::AccessDenied);
    const Outcome missingFolder = Raises(Fault::PathNotFound);
    return {
        {Failure::NameMissing, "a missing name", Raises(Fault::FileNotFound), missingFolder,
         missingFolder},
        {Failure::FolderMissing, "a missing folder", missingFolder, missingFolder, missingFolder},
        // Only a write into the licence folder may be put to an administrator.
        {Failure::AccessDenied, "access denied", denied, denied, Raises(Fault::WriteRefused)},
        {Failure::InUse, "a file in use", Raises(Fault::InUse), Raises(Fault::InUse),
         Raises(Fault::InUse)},
        {Failure::ReadOnlyFileSystem, "a read-only file system", Raises(Fault::ReadOnlyFileSystem),
         Raises(Fault::ReadOnlyFileSystem), Raises(Fault::ReadOnlyFileSystem)},
        {Failure::DiskFull, "a full disk", Raises(Fault::DiskFull), Raises(Fault::DiskFull),
         Raises(Fault::DiskFull)},
        {Failure::DeviceError, "a device error", SystemFailure(installer::kDeviceIoError),
         SystemFailure(installer::kDeviceIoError), SystemFailure(installer::kDeviceIoError)},
        {Failure::NameRefused, "a name refused", SystemFailure(installer::kBadFileName),
         SystemFailure(installer::kBadFileName), SystemFailure(installer::kBadFileName)},
        {Failure::Other, "another failure", SystemFailure(installer::kPathFileAccessError),
         SystemFailure(installer::kPathFileAccessError),
         SystemFailure(installer::kPathFileAccessError)},
    };
}

} // namespace system_error_cases
