// Installing over an earlier licence: the new file replaces it whole, or not at all.

#include <string>
#include <vector>

#include "InstallerTest.h"

namespace installer_tests {
namespace {

using installer::Outcome;

const std::u16string kInstalled = u"C:\\Apps\\Tool\\TALVO.LIC";

class ReinstallTest : public InstallerTest {
protected:
    // Leaves each test with "first licence" installed and one message recorded. EXPECT is needed
    // because a fatal ASSERT returns from its function, which a constructor does not allow.
    ReinstallTest() {
        writeFile(u"D:\\Mail\\talvo.lic", "first licence");
        platform.chooseFile(u"D:\\Mail\\talvo.lic");
        EXPECT_EQ(install(), Outcome::Installed);
    }
};

TEST_F(ReinstallTest, SecondInstallationReplacesTheFirst) {
    // Another folder: on Windows the two names would be the same file.
    writeFile(u"D:\\Other\\talvo.LIC", "second licence, longer than the first");
    platform.chooseFile(u"D:\\Other\\talvo.LIC");

    EXPECT_EQ(install(), Outcome::Installed);

    EXPECT_EQ(entriesOf(u"C:\\Apps\\Tool"), std::vector<std::u16string>{u"TALVO.LIC"});
    EXPECT_EQ(readFile(kInstalled), "second licence, longer than the first");
}

TEST_F(ReinstallTest, PickingTheInstalledLicenceItselfLosesNothing) {
    // Source and destination are the same file here. The platform completes its copy under a
    // temporary name before the rename, so the content exists in full at each moment.
    platform.chooseFile(kInstalled);

    EXPECT_EQ(install(), Outcome::Installed);

    EXPECT_EQ(entriesOf(u"C:\\Apps\\Tool"), std::vector<std::u16string>{u"TALVO.LIC"});
    EXPECT_EQ(readFile(kInstalled), "first licence");
}

TEST_F(ReinstallTest, FailedCopyLeavesTheEarlierLicenceAndNoTemporaryFile) {
    // No file of this name was written, so a copy from it ends before a temporary file is made.
    platform.chooseFile(u"D:\\Mail\\gone-talvo.lic");

    EXPECT_EQ(install(), Outcome::Failed);

    EXPECT_EQ(entriesOf(u"C:\\Apps\\Tool"), std::vector<std::u16string>{u"TALVO.LIC"});
    EXPECT_EQ(readFile(kInstalled), "first licence");
    // The platform serves both installations: one message from the constructor and none from the
    // failed one make 1.
    EXPECT_EQ(platform.messages().size(), 1u) << "only the first installation's message";
}

} // namespace
} // namespace installer_tests
