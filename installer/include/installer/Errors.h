#pragma once

// Run-time error numbers that the platform services raise, with their usual descriptions.

#include "pathtext/RuntimeError.h"

namespace installer {

using pathtext::RuntimeError;

inline constexpr int kFileNotFound = 53;        // "File not found"
inline constexpr int kFileAlreadyExists = 58;   // "File already exists"
inline constexpr int kDiskFull = 61;            // "Disk full"
inline constexpr int kPermissionDenied = 70;    // "Permission denied"
inline constexpr int kPathFileAccessError = 75; // "Path/File access error"
inline constexpr int kPathNotFound = 76;        // "Path not found"
inline constexpr int kDeviceIoError = 57;       // "Device I/O error"
inline constexpr int kBadFileName = 52;         // "Bad file name or number"
inline constexpr int kCancelError = 32755;      // "Cancel was selected."

// The description that belongs to one of the numbers above.
const char* ErrorDescription(int number) noexcept;

// A RuntimeError carrying number and its usual description.
[[noreturn]] void RaiseError(int number);

} // namespace installer
