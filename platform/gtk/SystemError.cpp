#include "SystemError.h"

#include <cerrno>

#include "installer/Errors.h"

namespace gtkplatform {

int ErrorNumberForErrno(int errnoValue, MissingName missing) noexcept {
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

void RaiseErrno(int errnoValue, MissingName missing) {
    installer::RaiseError(ErrorNumberForErrno(errnoValue, missing));
}

WriteRefused::WriteRefused()
    : RuntimeError(installer::kPermissionDenied,
                   installer::ErrorDescription(installer::kPermissionDenied)) {}

void RaiseWriteError(int errnoValue) {
    if (errnoValue == EACCES || errnoValue == EPERM) {
        throw WriteRefused();
    }
    RaiseErrno(errnoValue, MissingName::Path);
}

} // namespace gtkplatform
