#include "installer/Errors.h"

namespace installer {

const char* ErrorDescription(int number) noexcept {
    switch (number) {
    case kBadFileName:
        return "Bad file name or number";
    case kFileNotFound:
        return "File not found";
    case kDeviceIoError:
        return "Device I/O error";
    case kDiskFull:
        return "Disk full";
    case kPermissionDenied:
        return "Permission denied";
    case kPathFileAccessError:
        return "Path/File access error";
    case kPathNotFound:
        return "Path not found";
    case kCancelError:
        return "Cancel was selected.";
    default:
        return "Application-defined or object-defined error";
    }
}

} // namespace installer
