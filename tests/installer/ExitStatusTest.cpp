// The exit status of one start of the program, one per way the attempt can end.

#include <string>

#include "InstallerTest.h"
#include "installer/Errors.h"

namespace installer_tests {
namespace {

using installer_tests::PrintTo; // for the cases of the tables below

struct ExitCase {
    const char* name;
    void (*arrange)(TestPlatform& platform);
    int status;
};

class ExitStatusTest : public InstallerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitStatusTest, TellsHowTheAttemptEnded) {
    writeFile(u"D:\\Mail\\talvo.lic", "licence");
    writeFile(u"D:\\Mail\\notes.lic", "no licence");
    GetParam().arrange(platform);

    EXPECT_EQ(installer::RunApplication(platform, appInfo), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExitStatusTest,
    ::testing::Values(
        ExitCase{"installed",
                 [](TestPlatform& platform) { platform.chooseFile(u"D:\\Mail\\talvo.lic"); }, 0},
        ExitCase{"unknown_file",
                 [](TestPlatform& platform) { platform.chooseFile(u"D:\\Mail\\notes.lic"); }, 1},
        ExitCase{"cancelled", [](TestPlatform& platform) { platform.cancelDialog(); }, 2},
        ExitCase{"copy_failed",
                 [](TestPlatform& platform) { platform.chooseFile(u"D:\\Mail\\gone-talvo.lic"); },
                 3},
        ExitCase{"final_message_failed",
                 [](TestPlatform& platform) {
                     platform.chooseFile(u"D:\\Mail\\talvo.lic");
                     platform.failOn(Operation::MessageBox, installer::kDeviceIoError);
                 },
                 3},
        ExitCase{"startup_failed",
                 [](TestPlatform& platform) {
                     platform.chooseFile(u"D:\\Mail\\talvo.lic");
                     platform.failOn(Operation::ApplicationFolder, installer::kPathNotFound);
                 },
                 4}),
    CaseName());

} // namespace
} // namespace installer_tests
