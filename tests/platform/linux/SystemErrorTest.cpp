// errno to the run-time error that the core expects.

#include <cerrno>

#include <gtest/gtest.h>

#include "SystemError.h"
#include "installer/Errors.h"

namespace linuxplatform {
namespace {

// The errno alone does not settle the number: missing says whether an absent name counts as a file
// or as a path.
struct ErrnoCase {
    int errnoValue;
    MissingName missing;
    int number;
};

TEST(SystemError, MapsErrnoToRunTimeErrors) {
    using namespace installer;
    // ENOENT gives kFileNotFound or kPathNotFound depending on the second column, while ENOTDIR
    // gives kPathNotFound even when a file was asked for.
    const ErrnoCase cases[] = {
        {ENOENT, MissingName::File, kFileNotFound},
        {ENOENT, MissingName::Path, kPathNotFound},
        {ENOTDIR, MissingName::File, kPathNotFound},
        {EACCES, MissingName::File, kPermissionDenied},
        {EPERM, MissingName::Path, kPermissionDenied},
        {ETXTBSY, MissingName::Path, kPermissionDenied},
        {ENOSPC, MissingName::Path, kDiskFull},
        {EDQUOT, MissingName::Path, kDiskFull},
        {EIO, MissingName::File, kDeviceIoError},
        {ENAMETOOLONG, MissingName::Path, kBadFileName},
        {EEXIST, MissingName::Path, kFileAlreadyExists},
        {EROFS, MissingName::Path, kPathFileAccessError},
        {EISDIR, MissingName::Path, kPathFileAccessError},
    };
    // The rows share one test, so the message names the errno; a failed row does not stop the
    // later ones.
    for (const ErrnoCase& test : cases) {
        EXPECT_EQ(ErrorNumberFor(test.errnoValue, test.missing), test.number)
            << "errno " << test.errnoValue;
    }
}

} // namespace
} // namespace linuxplatform
