#pragma once

// The legacy run-time error numbers, with their usual descriptions. The file operations raise them
// only through the fault table (installer/FileFaults.h) and installer::SystemFailure, the Open
// dialog through CancelSelected and DialogFailure below.

#include "pathtext/RuntimeError.h"

namespace installer {

using pathtext::RuntimeError;

inline constexpr int kFileNotFound = 53;        // "File not found"
inline constexpr int kDiskFull = 61;            // "Disk full"
inline constexpr int kPermissionDenied = 70;    // "Permission denied"
inline constexpr int kPathFileAccessError = 75; // "Path/File access error"
inline constexpr int kPathNotFound = 76;        // "Path not found"
inline constexpr int kDeviceIoError = 57;       // "Device I/O error"
inline constexpr int kBadFileName = 52;         // "Bad file name or number"
inline constexpr int kCancelError = 32755;      // "Cancel was selected."
// The common dialog's own failures.
inline constexpr int kDialogBufferTooSmall = 20476;  // "The file name buffer is too small"
inline constexpr int kDialogInvalidFileName = 20477; // "Invalid file name"
inline constexpr int kDialogFailure = -32768;        // "The common dialog function failed"

// The description that belongs to one of the numbers above.
const char* ErrorDescription(int number) noexcept;

// The Open dialog's cancel, when the command asked for it as an error (cancelError), as the
// legacy dialog raised it.
class CancelSelected final : public RuntimeError {
public:
    CancelSelected() : RuntimeError(kCancelError, ErrorDescription(kCancelError)) {}
};

// What went wrong in the Open dialog itself (the Windows dialog reports these; GTK's has no such
// failure).
enum class DialogFault { BufferTooSmall, InvalidFileName, Failed };

// A failure of the Open dialog, with the number and description that the legacy dialog raised.
class DialogFailure final : public RuntimeError {
public:
    explicit DialogFailure(DialogFault fault);
};

} // namespace installer
