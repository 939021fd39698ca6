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
    case kDialogBufferTooSmall:
        return "The file name buffer is too small";
    case kDialogInvalidFileName:
        return "Invalid file name";
    case kDialogFailure:
        return "The common dialog function failed";
    default:
        return "Application-defined or object-defined error";
    }
}

namespace {

int NumberOf(DialogFault fault) noexcept {
    switch (fault) {
    case DialogFault::BufferTooSmall:
        return kDialogBufferTooSmall;
    case DialogFault::InvalidFileName:
        return kDialogInvalidFileName;
    case DialogFault::Failed:
        break;
    }
    return kDialogFailure;
}

} // namespace

DialogFailure::DialogFailure(DialogFault fault)
    : RuntimeError(NumberOf(fault), ErrorDescription(NumberOf(fault))) {}

} // namespace installer
