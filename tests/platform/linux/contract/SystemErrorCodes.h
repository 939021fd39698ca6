/*
 * A plain switch turns a kind of failure into the errno values that stand for it, often several,
 * so a caller has to go through the whole list.
 */
#pragma once

// The errno values of each failure of tests/platform/SystemErrorCases.h.

#include <cerrno>
#include <vector>

#include "SystemErrorCases.h"

namespace system_error_codes {

using Code = int;

inline std::vector<Code> CodesOf(system_error_cases::Failure failure) {
    using system_error_cases::Failure;
    switch (failure) {
    case Failure::NameMissing:
        return {ENOENT};
    // ENOENT is listed under NameMissing alone, although Linux also gives it for a missing folder.
    case Failure::FolderMissing:
        return {ENOTDIR};
    case Failure::AccessDenied:
        return {EACCES, EPERM};
    case Failure::InUse:
        return {EBUSY, ETXTBSY};
    case Failure::ReadOnlyFileSystem:
        return {EROFS};
    case Failure::DiskFull:
        return {ENOSPC, EDQUOT, EFBIG};
    case Failure::DeviceError:
        return {EIO};
    case Failure::NameRefused:
        return {ENAMETOOLONG, EILSEQ, EINVAL};
    case Failure::Other:
        return {EISDIR, ELOOP, EMFILE, EEXIST};
    }
    return {};
}

} // namespace system_error_codes
