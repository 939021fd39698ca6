// The small lookup rules of the backend: errno to error number, message style to icon, the
// dialog's initial folder.

#include <cerrno>

#include <gtest/gtest.h>

#include "MessageBox.h"
#include "OpenDialog.h"
#include "SystemError.h"
#include "installer/Errors.h"

namespace gtkplatform {
namespace {

struct ErrnoCase {
    int errnoValue;
    MissingName missing;
    int number;
};

TEST(SystemError, MapsErrnoToRunTimeErrors) {
    using namespace installer;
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
    for (const ErrnoCase& test : cases) {
        EXPECT_EQ(ErrorNumberForErrno(test.errnoValue, test.missing), test.number)
            << "errno " << test.errnoValue;
    }
}

TEST(MessageDialog, StyleChoosesTheIcon) {
    const std::pair<int, MessageIcon> cases[] = {
        {0, MessageIcon::None},     {16, MessageIcon::Error},       {32, MessageIcon::Question},
        {48, MessageIcon::Warning}, {64, MessageIcon::Information}, {16 + 1, MessageIcon::Error},
    };
    for (const auto& [style, icon] : cases) {
        EXPECT_EQ(IconForStyle(style), icon) << "style " << style;
    }
}

TEST(OpenDialog, ADriveAloneMeansTheCurrentFolder) {
    EXPECT_TRUE(IsDriveOnly(u"c:"));
    EXPECT_TRUE(IsDriveOnly(u"D:"));
    EXPECT_FALSE(IsDriveOnly(u"c:\\"));
    EXPECT_FALSE(IsDriveOnly(u"\\opt"));
    EXPECT_FALSE(IsDriveOnly(u""));
    EXPECT_FALSE(IsDriveOnly(u"1:"));
}

} // namespace
} // namespace gtkplatform
