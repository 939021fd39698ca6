/*
 * Pins the translation of Win32 error codes into the installer's run-time error numbers, and
 * checks that raising a system error carries both that number and its description.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "SystemError.h"
#include "TestSupport.h"
#include "installer/Errors.h"

namespace {

struct ErrorCase {
    DWORD code;
    int number;
};

TEST(ErrorNumberTest, Win32CodesGetTheUsualNumbers) {
    // Several codes share one number, so the original code cannot be recovered from it: a sharing
    // violation and a lock violation both give kPathFileAccessError, whereas a refused access
    // gives kPermissionDenied.
    const ErrorCase cases[] = {
        {ERROR_FILE_NOT_FOUND, installer::kFileNotFound},
        {ERROR_PATH_NOT_FOUND, installer::kPathNotFound},
        {ERROR_BAD_NETPATH, installer::kPathNotFound},
        {ERROR_ACCESS_DENIED, installer::kPermissionDenied},
        {ERROR_WRITE_PROTECT, installer::kPermissionDenied},
        {ERROR_SHARING_VIOLATION, installer::kPathFileAccessError},
        {ERROR_LOCK_VIOLATION, installer::kPathFileAccessError},
        {ERROR_DISK_FULL, installer::kDiskFull},
        {ERROR_HANDLE_DISK_FULL, installer::kDiskFull},
        {ERROR_ALREADY_EXISTS, installer::kFileAlreadyExists},
        {ERROR_FILE_EXISTS, installer::kFileAlreadyExists},
        {ERROR_INVALID_NAME, installer::kBadFileName},
        {ERROR_NOT_READY, installer::kDeviceIoError},
        {ERROR_INVALID_FUNCTION, installer::kPathFileAccessError},
    };
    for (const ErrorCase& c : cases) {
        // The code is printed because all rows fail at this same line.
        EXPECT_EQ(windowsplatform::ErrorNumberFor(c.code), c.number) << "Win32 error " << c.code;
    }
}

TEST(ErrorNumberTest, RaisedErrorsCarryNumberAndDescription) {
    EXPECT_TRUE(test_support::Raises({installer::kFileNotFound, "File not found"}, [] {
        windowsplatform::RaiseSystemError(ERROR_FILE_NOT_FOUND);
    }));
}

} // namespace
