#include "SystemError.h"

#include "installer/Errors.h"

namespace windowsplatform {

int ErrorNumberFor(DWORD code) noexcept {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return installer::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return installer::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A folder opened as a licence: what opening it for reading would have said.
    case ERROR_DIRECTORY:
        return installer::kPermissionDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return installer::kPathFileAccessError;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return installer::kDiskFull;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return installer::kFileAlreadyExists;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return installer::kBadFileName;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return installer::kDeviceIoError;
    default:
        return installer::kPathFileAccessError;
    }
}

SystemError::SystemError(int number, DWORD code)
    : pathtext::RuntimeError(number, installer::ErrorDescription(number)), code_(code) {}

void RaiseSystemError(DWORD code) {
    throw SystemError(ErrorNumberFor(code), code);
}

void RaiseLastError() {
    RaiseSystemError(GetLastError());
}

WriteRefused::WriteRefused() : SystemError(installer::kPermissionDenied, ERROR_ACCESS_DENIED) {}

} // namespace windowsplatform
