#include "SystemError.h"

#include <cerrno>

#include <glib.h>

#include "installer/Errors.h"

namespace linuxplatform {

int ErrorNumberFor(int errnoValue, MissingName missing) noexcept {
    using namespace installer;
    switch (errnoValue) {
    case ENOENT:
        return missing == MissingName::File ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
        return kPathNotFound;
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
        // A file in use reports "Permission denied" on Windows too.
        return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EIO:
        return kDeviceIoError;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return kBadFileName;
    case EEXIST:
        return kFileAlreadyExists;
    default:
        // EROFS, EISDIR, ELOOP, EMFILE and the rest.
        return kPathFileAccessError;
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
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw installer::DiskFull();
    default:
        throw SystemError(ErrorNumberFor(errnoValue, missing), errnoValue);
    }
}

void RaiseWriteError(int errnoValue) {
    if (errnoValue == EACCES || errnoValue == EPERM) {
        throw installer::WriteRefused();
    }
    RaiseSystemError(errnoValue, MissingName::Path);
}

} // namespace linuxplatform
