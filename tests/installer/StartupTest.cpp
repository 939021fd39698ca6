// The start-up sequence: the application folder, the licence folder derived from it, and the
// report of an error that start-up cannot handle.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "InstallerTest.h"
#include "Raised.h"
#include "installer/Errors.h"
#include "installer/SharedTexts.h"
#include "pathtext/modLic.h"

namespace installer_tests {
namespace {

using installer_tests::PrintTo; // for the cases of the tables below

using installer::Outcome;

class StartupTest : public InstallerTest {};

// Pairs the folder that the platform reports with the licence folder that start-up must derive
// from it. "C:\Apps\Tool" gains a closing backslash; "C:\" already has one and must not get a
// second.
struct LicenceFolderCase {
    const char* name;
    std::u16string applicationFolder;
    std::u16string licenceFolder;
};

class LicenceFolderTest : public InstallerTest,
                          public ::testing::WithParamInterface<LicenceFolderCase> {};

TEST_P(LicenceFolderTest, IsTheApplicationFolderEndingInABackslash) {
    platform.setApplicationFolder(GetParam().applicationFolder);
    platform.cancelDialog();

    installer::frmMain form(platform, appInfo);
    form.Form_Load();

    ASSERT_TRUE(form.sharedTexts());
    EXPECT_EQ(form.sharedTexts()->gsAppPath, GetParam().applicationFolder);
    EXPECT_EQ(form.sharedTexts()->gsLicFolder, GetParam().licenceFolder);
    ASSERT_EQ(platform.calls().size(), 2u);
    EXPECT_EQ(platform.calls().front().operation, Operation::ApplicationFolder);
    EXPECT_EQ(platform.calls().back().operation, Operation::OpenDialog);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LicenceFolderTest,
    ::testing::Values(
        LicenceFolderCase{"folder_of_a_drive", u"C:\\Apps\\Tool", u"C:\\Apps\\Tool\\"},
        LicenceFolderCase{"drive_root", u"C:\\", u"C:\\"},
        LicenceFolderCase{"network_path", u"\\\\server\\share\\dir", u"\\\\server\\share\\dir\\"},
        // Not cut at the dot: the product looks for its licence in its own folder.
        LicenceFolderCase{"dot_in_last_folder", u"C:\\Program Files\\Tool 1.0",
                          u"C:\\Program Files\\Tool 1.0\\"},
        LicenceFolderCase{"dot_in_middle_folder", u"C:\\Apps\\My.Tools\\Bin",
                          u"C:\\Apps\\My.Tools\\Bin\\"}),
    CaseName());

// foldersTried lists the folders that the installer asks to create, in order from the outermost.
// It includes folders that already exist: their refusal must not stop the installation.
struct InstalledWhereCase {
    const char* name;
    std::u16string applicationFolder;
    bool folderExists;
    std::vector<std::u16string> foldersTried;
};

class InstalledWhereTest : public InstallerTest,
                           public ::testing::WithParamInterface<InstalledWhereCase> {};

// Every TALVO.LIC on every drive of the test.
std::vector<std::filesystem::path> InstalledLicences(const std::filesystem::path& root) {
    // The walk starts above the drives, so it covers C, D and the network shares alike. The
    // comparison is case-sensitive, which keeps the source "talvo.lic" in D:\Mail out of the
    // result.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename() == "TALVO.LIC") {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST_P(InstalledWhereTest, LicenceLandsInTheApplicationFolder) {
    const InstalledWhereCase& example = GetParam();
    if (example.folderExists) {
        // The fixture creates this folder directly on disk, so it does not show up among the
        // CreateFolder calls counted below.
        makeFolder(example.applicationFolder);
    }
    platform.setApplicationFolder(example.applicationFolder);
    writeFile(u"D:\\Mail\\talvo.lic", "licence");
    platform.chooseFile(u"D:\\Mail\\talvo.lic");

    EXPECT_EQ(install(), Outcome::Installed);

    std::vector<std::u16string> tried;
    // The platform records a call before it does the work, so attempts that ended in an error are
    // collected too. For "C:\Apps\Tool" that gives "C:\Apps" and "C:\Apps\Tool", although both
    // exist.
    for (const Call& call : platform.calls()) {
        if (call.operation == Operation::CreateFolder) {
            tried.push_back(call.text);
        }
    }
    EXPECT_EQ(tried, example.foldersTried);
    std::u16string destination = example.applicationFolder;
    // Built here without the installer's own globals, so that a wrong licence folder cannot
    // confirm itself. "C:\" leads to "C:\TALVO.LIC", and "C:\Apps\Tool" to
    // "C:\Apps\Tool\TALVO.LIC".
    if (destination.back() != u'\\') {
        destination += u'\\';
    }
    destination += u"TALVO.LIC";
    // The message has to be the last call, which proves that the copy came before the user was
    // told to start the product.
    EXPECT_EQ(platform.calls().back(),
              (Call{Operation::MessageBox, u"Start TALVO Immediately to complete License "
                                           u"Installation"}));
    EXPECT_EQ(readFile(destination), "licence");
    EXPECT_EQ(InstalledLicences(root_), std::vector{platform.nativePath(destination)})
        << "installed once, nowhere else";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstalledWhereTest,
    ::testing::Values(
        InstalledWhereCase{
            "existing_folder", u"C:\\Apps\\Tool", true, {u"C:\\Apps", u"C:\\Apps\\Tool"}},
        InstalledWhereCase{
            "missing_folders_created", u"C:\\New\\Tool", false, {u"C:\\New", u"C:\\New\\Tool"}},
        // The folder tree stops in front of the dotted folder; the copy goes into it all the same.
        InstalledWhereCase{
            "dot_in_last_folder", u"C:\\Program Files\\Tool 1.0", true, {u"C:\\Program Files"}},
        InstalledWhereCase{"drive_root", u"C:\\", true, {}},
        // Server and share are the root of a network path: never created.
        InstalledWhereCase{
            "network_path", u"\\\\server\\share\\dir", true, {u"\\\\server\\share\\dir"}}),
    CaseName());

TEST_F(StartupTest, StartupErrorPassesOutOfFormLoadBeforeAnyDialog) {
    platform.failOn(Operation::ApplicationFolder, installer::kPathNotFound);

    installer::frmMain form(platform, appInfo);
    EXPECT_EQ(test_support::RaisedBy([&] { form.Form_Load(); }).number, installer::kPathNotFound);
    EXPECT_TRUE(platform.dialogsShown().empty());
}

struct StartupErrorCase {
    const char* name;
    // An exception_ptr lets one table hold errors of unrelated types; the platform rethrows the
    // stored exception with its type intact.
    std::exception_ptr error;
    std::string number;
    std::string description;
};

class StartupErrorTest : public InstallerTest,
                         public ::testing::WithParamInterface<StartupErrorCase> {};

std::string Narrow(const std::u16string& text) {
    std::string narrow;
    for (const char16_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

TEST_P(StartupErrorTest, IsReportedWithNumberAndDescription) {
    platform.failOn(Operation::ApplicationFolder, GetParam().error);
    // A file is ready to be chosen, so nothing but the error keeps the installation from going on
    // to the dialog.
    platform.chooseFile(u"D:\\Mail\\talvo.lic");

    EXPECT_EQ(installer::RunApplication(platform, appInfo), 4);

    // ASSERT stops the test here when there is no message, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(platform.messages().size(), 1u);
    const Message& report = platform.messages().front();
    EXPECT_EQ(report.style, MessageStyle::Critical);
    EXPECT_EQ(report.caption, appInfo.title);
    EXPECT_THAT(Narrow(report.text), ::testing::HasSubstr(GetParam().number));
    EXPECT_THAT(Narrow(report.text), ::testing::HasSubstr(GetParam().description));
    EXPECT_TRUE(platform.dialogsShown().empty());
}

// The first two rows carry an error number; the last is a plain std::runtime_error, which proves
// that RunApplication also reports exceptions that are not a RuntimeError.
INSTANTIATE_TEST_SUITE_P(
    Errors, StartupErrorTest,
    ::testing::Values(
        StartupErrorCase{"path_not_found",
                         std::make_exception_ptr(installer::RuntimeError(76, "Path not found")),
                         "76", "Path not found"},
        StartupErrorCase{
            "bad_file_name",
            std::make_exception_ptr(installer::RuntimeError(52, "Bad file name or number")), "52",
            "Bad file name or number"},
        StartupErrorCase{"other_exception",
                         std::make_exception_ptr(std::runtime_error("no program file")), "",
                         "no program file"}),
    CaseName());

TEST_F(StartupTest, StartupErrorWhoseReportFailsStillEndsWithItsStatus) {
    platform.failOn(Operation::ApplicationFolder, installer::kPathNotFound);
    platform.failOn(Operation::MessageBox, installer::kDeviceIoError);

    EXPECT_EQ(installer::RunApplication(platform, appInfo), 4);

    const std::vector<Call> calls = visibleCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().operation, Operation::MessageBox);
}

} // namespace
} // namespace installer_tests
