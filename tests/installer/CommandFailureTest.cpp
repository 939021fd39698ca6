// Every error inside the installation command ends it silently: no message, no retry, no undo.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <string>

#include "InstallerTest.h"
#include "installer/Errors.h"

namespace installer_tests {
namespace {

using installer_tests::PrintTo; // for the cases of the tables below

using installer::Outcome;

std::ptrdiff_t CountCalls(const std::vector<Call>& calls, Operation operation) {
    return std::count_if(calls.begin(), calls.end(),
                         [operation](const Call& call) { return call.operation == operation; });
}

struct FailureCase {
    const char* name;
    std::u16string chosenPath;
    Operation failing;
    std::exception_ptr error;
    bool installedBeforeFailure;
};

std::exception_ptr Error(int number) {
    return std::make_exception_ptr(
        pathtext::RuntimeError(number, installer::ErrorDescription(number)));
}

class CommandFailureTest : public InstallerTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_F(CommandFailureTest, CancelEndsTheCommandWithoutMessageOrFile) {
    writeFile(u"D:\\Mail\\talvo.lic", "x");
    platform.cancelDialog();

    EXPECT_EQ(install(), Outcome::Cancelled);

    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(visibleCalls().size(), 1u) << "only the dialog";
    EXPECT_TRUE(entriesOf(u"C:\\Apps\\Tool").empty());
}

TEST_P(CommandFailureTest, EndsSilently) {
    const FailureCase& failure = GetParam();
    writeFile(u"D:\\Mail\\talvo.lic", "licence");
    writeFile(u"D:\\Mail\\notes.lic", "no licence");
    platform.chooseFile(failure.chosenPath);
    platform.failOn(failure.failing, failure.error);

    EXPECT_EQ(install(), Outcome::Failed);

    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(CountCalls(platform.calls(), Operation::MessageBox),
              failure.failing == Operation::MessageBox ? 1 : 0)
        << "a message box that failed is not tried again, and no error is reported";
    EXPECT_EQ(exists(u"C:\\Apps\\Tool\\TALVO.LIC"), failure.installedBeforeFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandFailureTest,
    ::testing::Values(FailureCase{"dialog", u"D:\\Mail\\talvo.lic", Operation::OpenDialog,
                                  Error(installer::kDeviceIoError), false},
                      FailureCase{"copy", u"D:\\Mail\\talvo.lic", Operation::CopyFile,
                                  Error(installer::kPermissionDenied), false},
                      FailureCase{"copy_out_of_memory", u"D:\\Mail\\talvo.lic", Operation::CopyFile,
                                  std::make_exception_ptr(std::bad_alloc()), false},
                      // The file is in place when the final message fails; nothing is undone.
                      FailureCase{"final_message", u"D:\\Mail\\talvo.lic", Operation::MessageBox,
                                  Error(installer::kDeviceIoError), true},
                      FailureCase{"unknown_file_message", u"D:\\Mail\\notes.lic",
                                  Operation::MessageBox, Error(installer::kDeviceIoError), false}),
    CaseName());

TEST_F(CommandFailureTest, MissingSourceEndsSilentlyAfterTheFoldersWereTried) {
    platform.chooseFile(u"D:\\Mail\\gone-talvo.lic");

    EXPECT_EQ(install(), Outcome::Failed);

    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(CountCalls(platform.calls(), Operation::CreateFolder), 2);
    EXPECT_EQ(CountCalls(platform.calls(), Operation::CopyFile), 1);
    EXPECT_TRUE(entriesOf(u"C:\\Apps\\Tool").empty());
}

TEST_F(CommandFailureTest, OverflowOfTheTextUtilitiesEndsSilently) {
    // A chosen path of 40,000 characters is beyond the 16-bit positions of the path utilities.
    const std::u16string chosenPath = u"D:\\Mail\\" + std::u16string(40'000, u'a') + u"talvo.lic";
    platform.chooseFile(chosenPath);

    EXPECT_EQ(install(), Outcome::Failed);

    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(visibleCalls().size(), 1u) << "only the dialog";
}

} // namespace
} // namespace installer_tests
