// The test platform's own file operations, which the installer tests rely on.

#include <filesystem>
#include <string>

#include "InstallerTest.h"
#include "Raised.h"
#include "installer/Errors.h"

namespace installer_tests {
namespace {

using installer_tests::PrintTo; // for the cases of the tables below

class TestPlatformTest : public InstallerTest {};

struct PlatformErrorCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // fixture's platform reaches them as an argument.
    void (*operation)(TestPlatform& platform);
    int number;
};

class PlatformErrorTest : public InstallerTest,
                          public ::testing::WithParamInterface<PlatformErrorCase> {};

TEST_P(PlatformErrorTest, RaisesTheUsualNumber) {
    writeFile(u"D:\\Mail\\talvo.lic", "licence");
    EXPECT_EQ(test_support::RaisedBy([&] { GetParam().operation(platform); }).number,
              GetParam().number);
    EXPECT_EQ(entriesOf(u"C:\\Apps\\Tool"), std::vector<std::u16string>{});
}

// Each row breaks one condition and leaves the others met, so the number can be traced to one
// check. The relative path "Apps\New" has neither a drive nor a leading backslash, so nativePath
// refuses it before the disk is touched.
INSTANTIATE_TEST_SUITE_P(
    Operations, PlatformErrorTest,
    ::testing::Values(
        PlatformErrorCase{"folder_exists",
                          [](TestPlatform& platform) { platform.createFolder(u"C:\\Apps\\Tool"); },
                          installer::kPathFileAccessError},
        PlatformErrorCase{"parent_missing",
                          [](TestPlatform& platform) { platform.createFolder(u"C:\\New\\Tool"); },
                          installer::kPathNotFound},
        PlatformErrorCase{"source_missing",
                          [](TestPlatform& platform) {
                              // The destination folder exists, so only the missing source can
                              // cause the error.
                              platform.copyFile(u"D:\\Mail\\gone.lic", u"C:\\Apps\\Tool\\X.LIC");
                          },
                          installer::kFileNotFound},
        PlatformErrorCase{"destination_folder_missing",
                          [](TestPlatform& platform) {
                              // Here the source was written by the test body, so the check of the
                              // source passes and the missing folder C:\New decides.
                              platform.copyFile(u"D:\\Mail\\talvo.lic", u"C:\\New\\X.LIC");
                          },
                          installer::kPathNotFound},
        PlatformErrorCase{"relative_path",
                          [](TestPlatform& platform) { platform.createFolder(u"Apps\\New"); },
                          installer::kPathNotFound}),
    CaseName());

TEST_F(TestPlatformTest, WindowsPathsMapIntoTheFolderOfTheirDrive) {
    EXPECT_EQ(platform.nativePath(u"c:\\Apps\\\\Tool\\"), root_ / "C" / "Apps" / "Tool");
    EXPECT_EQ(platform.nativePath(u"\\Apps"), root_ / "C" / "Apps");
    EXPECT_EQ(platform.nativePath(u"\\\\server\\share\\dir"),
              root_ / "UNC" / "server" / "share" / "dir");
}

} // namespace
} // namespace installer_tests
