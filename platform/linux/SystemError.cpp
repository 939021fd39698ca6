#include "SystemError.h"

#include <cerrno>

#include <glib.h>

#include "installer/Errors.h"

namespace linuxplatform {

int ErrorNumberFor(int errnoValue) noexcept {
    switch (errnoValue) {
    case EIO:
        return installer::kDeviceIoError;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return installer::kBadFileName;
    default:
        // EISDIR, ELOOP, EMFILE and the rest.
        return installer::kPathFileAccessError;
    }
}

std::string SystemText(int errnoValue) {
    return g_strerror(errnoValue);
}

SystemError::SystemError(int number, int errnoValue)
    : installer::SystemFailure(number, SystemText(errnoValue)) {}

void RaiseSystemError(int errnoValue, MissingName missing) {
    switch (errnoValue) {
    case ENOENT:
        if (missing == MissingName::File) {
            throw installer::FileNotFound();
        }
        throw installer::PathNotFound();
    case ENOTDIR:
        throw installer::PathNotFound();
    case EACCES:
    case EPERM:
        throw installer::AccessDenied();
    case EBUSY:
    case ETXTBSY:
        throw installer::InUse();
    case EROFS:
        throw installer::ReadOnlyFileSystem();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw installer::DiskFull();
    default:
        throw SystemError(ErrorNumberFor(errnoValue), errnoValue);
    }
}

void RaiseLastError(MissingName missing) {
    RaiseSystemError(errno, missing);
}

void RaiseWriteError(int errnoValue) {
    if (errnoValue == EACCES || errnoValue == EPERM) {
        throw installer::WriteRefused();
    }
    RaiseSystemError(errnoValue, MissingName::Path);
}

} // namespace linuxplatform
