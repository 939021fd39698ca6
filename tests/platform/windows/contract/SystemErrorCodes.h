#pragma once

// The Win32 codes of each failure of tests/platform/SystemErrorCases.h.

#include <windows.h>

#include <vector>

#include "SystemErrorCases.h"

namespace system_error_codes {

using Code = DWORD;

inline std::vector<Code> CodesOf(system_error_cases::Failure failure) {
    using system_error_cases::Failure;
    switch (failure) {
    case Failure::NameMissing:
        return {ERROR_FILE_NOT_FOUND};
    case Failure::FolderMissing:
        return {ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE, ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME};
    case Failure::AccessDenied:
        return {ERROR_ACCESS_DENIED};
    case Failure::InUse:
        return {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION};
    case Failure::ReadOnlyFileSystem:
        return {ERROR_WRITE_PROTECT};
    case Failure::DiskFull:
        return {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL};
    case Failure::DeviceError:
        return {ERROR_NOT_READY,   ERROR_CRC,         ERROR_READ_FAULT,
                ERROR_WRITE_FAULT, ERROR_GEN_FAILURE, ERROR_IO_DEVICE};
    case Failure::NameRefused:
        return {ERROR_INVALID_NAME, ERROR_BAD_PATHNAME, ERROR_FILENAME_EXCED_RANGE};
    case Failure::Other:
        return {ERROR_INVALID_FUNCTION, ERROR_DIRECTORY, ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS};
    }
    return {};
}

} // namespace system_error_codes
