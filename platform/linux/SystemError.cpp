#include "SystemError.h"

#include <cerrno>

#include "installer/Errors.h"

namespace linuxplatform {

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

SystemError::SystemError(int number, int errnoValue)
    : pathtext::RuntimeError(number, installer::ErrorDescription(number)), errnoValue_(errnoValue) {
}

void RaiseErrno(int errnoValue, MissingName missing) {
    throw SystemError(ErrorNumberForErrno(errnoValue, missing), errnoValue);
}

WriteRefused::WriteRefused(int errnoValue)
    : SystemError(installer::kPermissionDenied, errnoValue) {}

NotRegularFile::NotRegularFile(unsigned int mode)
    : pathtext::RuntimeError(installer::kPathFileAccessError,
                             installer::ErrorDescription(installer::kPathFileAccessError)),
      mode_(mode) {}

WrongInputLength::WrongInputLength()
    : pathtext::RuntimeError(installer::kPathFileAccessError,
                             installer::ErrorDescription(installer::kPathFileAccessError)) {}

SourceChanged::SourceChanged()
    : pathtext::RuntimeError(installer::kPathFileAccessError,
                             installer::ErrorDescription(installer::kPathFileAccessError)) {}

void RaiseWriteError(int errnoValue) {
    if (errnoValue == EACCES || errnoValue == EPERM) {
        throw WriteRefused(errnoValue);
    }
    RaiseErrno(errnoValue, MissingName::Path);
}

} // namespace linuxplatform
