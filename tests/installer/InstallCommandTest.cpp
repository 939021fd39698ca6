// The installation command on names it recognises and names it does not: what is copied where,
// the messages, and the dialog it shows.

#include <optional>
#include <string>
#include <vector>

#include "InstallerTest.h"
#include "StoredName.h"
#include "installer/Recognition.h"

namespace installer_tests {
namespace {

using installer_tests::PrintTo; // for the cases of the tables below

using installer::Outcome;

class InstallCommandTest : public InstallerTest {};

const std::u16string kUnknownFile = u"Unknown file - Execution Terminating";

std::u16string FinalMessage(const std::u16string& product) {
    return u"Start " + product + u" Immediately to complete License Installation";
}

struct RecognisedCase {
    const char* name;
    std::u16string chosenFile; // in "D:\Mail\"
    std::u16string installedAs;
    std::u16string product;
};

class RecognisedNameTest : public InstallerTest,
                           public ::testing::WithParamInterface<RecognisedCase> {};

TEST_P(RecognisedNameTest, CopiesTheFileUnderTheProductNameAndSaysSo) {
    const RecognisedCase& example = GetParam();
    const std::u16string chosenPath = u"D:\\Mail\\" + example.chosenFile;
    // Binary content, so that any translation on the way shows.
    const std::string bytes =
        "licence for " + std::string(example.name) + std::string("\r\n\0\xff", 4);
    writeFile(chosenPath, bytes);
    platform.chooseFile(chosenPath);

    EXPECT_EQ(install(), Outcome::Installed);

    const std::u16string destination = u"C:\\Apps\\Tool\\" + example.installedAs;
    std::vector<std::u16string> copiedTo;
    for (const Call& call : platform.calls()) {
        if (call.operation == Operation::CopyFile) {
            copiedTo.push_back(call.text);
        }
    }
    EXPECT_EQ(copiedTo, std::vector<std::u16string>{destination}) << "the name the command builds";
    EXPECT_EQ(entriesOf(u"C:\\Apps\\Tool"),
              std::vector<std::u16string>{StoredName(example.installedAs)});
    EXPECT_EQ(readFile(destination), bytes);
    EXPECT_EQ(readFile(chosenPath), bytes);
    const Message finalMessage{FinalMessage(example.product), MessageStyle::Critical,
                               u"Apply ZAV Licenses"};
    EXPECT_EQ(platform.messages(), std::vector<Message>{finalMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Names, RecognisedNameTest,
    ::testing::Values(
        RecognisedCase{"lower_case", u"talvo.lic", u"TALVO.LIC", u"TALVO"},
        RecognisedCase{"inside_other_words", u"site veldoran copy.Lic", u"VELDORAN.LIC",
                       u"VELDORAN"},
        RecognisedCase{"upper_case_with_digit", u"SOLAN2VIRK.lic", u"SOLAN2VIRK.LIC",
                       u"SOLAN2VIRK"},
        RecognisedCase{"mixed_case", u"tAlVo.lic", u"TALVO.LIC", u"TALVO"},
        RecognisedCase{"capitalised", u"Talvo.LIC", u"TALVO.LIC", u"TALVO"},
        // Of two products in one name, the first in the order TALVO, VELDORAN, SOLAN2VIRK wins,
        // wherever it stands in the name.
        RecognisedCase{"two_products_first_wins", u"talvo-solan2virk.lic", u"TALVO.LIC", u"TALVO"},
        RecognisedCase{"two_products_order_wins", u"solan2virk_veldoran.lic", u"VELDORAN.LIC",
                       u"VELDORAN"},
        RecognisedCase{"talvo_before_veldoran", u"veldoran-talvo.lic", u"TALVO.LIC", u"TALVO"},
        RecognisedCase{"other_extension", u"veldoran.key", u"VELDORAN.KEY", u"VELDORAN"},
        // The extension runs from the first dot and is kept whole, behind the product and ".".
        RecognisedCase{"extension_holding_a_dot", u"talvo.old.lic", u"TALVO.OLD.LIC", u"TALVO"},
        RecognisedCase{"words_and_two_dots", u"My Talvo Licence.old.lic", u"TALVO.OLD.LIC",
                       u"TALVO"},
        RecognisedCase{"version_in_the_name", u"talvo v1.2.lic", u"TALVO.2.LIC", u"TALVO"}),
    CaseName());

TEST_F(InstallCommandTest, InstallationRunsDialogFoldersCopyAndMessageInThatOrder) {
    writeFile(u"D:\\Mail\\talvo.lic", "x");
    platform.chooseFile(u"D:\\Mail\\talvo.lic");

    install();

    const std::vector<Call> expected = {
        {Operation::OpenDialog, u"Apply ZAV Licenses <1.0.1> - Indicate License File Location"},
        {Operation::CreateFolder, u"C:\\Apps"},
        {Operation::CreateFolder, u"C:\\Apps\\Tool"},
        {Operation::CopyFile, u"C:\\Apps\\Tool\\TALVO.LIC"},
        {Operation::MessageBox, FinalMessage(u"TALVO")},
    };
    EXPECT_EQ(visibleCalls(), expected);
}

struct UnknownCase {
    const char* name;
    std::u16string chosenPath;
};

class UnknownFileTest : public InstallerTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownFileTest, SaysUnknownFileAndInstallsNothing) {
    writeFile(GetParam().chosenPath, "not a licence");
    platform.chooseFile(GetParam().chosenPath);

    EXPECT_EQ(install(), Outcome::UnknownFile);

    // No caption of its own: the application's title.
    const Message unknownFile{kUnknownFile, MessageStyle::OkOnly, u"Apply License"};
    EXPECT_EQ(platform.messages(), std::vector<Message>{unknownFile});
    EXPECT_TRUE(entriesOf(u"C:\\Apps\\Tool").empty());
    for (const Call& call : platform.calls()) {
        EXPECT_NE(call.operation, Operation::CreateFolder) << ::testing::PrintToString(call);
        EXPECT_NE(call.operation, Operation::CopyFile) << ::testing::PrintToString(call);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, UnknownFileTest,
                         ::testing::Values(
                             // Only the base name is searched, not the extension nor the folders.
                             UnknownCase{"product_in_extension", u"D:\\Mail\\licence.talvo"},
                             UnknownCase{"product_in_folder", u"D:\\TALVO\\other.lic"},
                             // A path without any dot has no file name at all.
                             UnknownCase{"no_dot", u"D:\\Mail\\talvo"},
                             UnknownCase{"no_product", u"D:\\Mail\\notes.lic"},
                             UnknownCase{"product_split_by_space", u"D:\\Mail\\tal vo.lic"}),
                         CaseName());

struct DialogCase {
    const char* name;
    installer::AppVersion version;
    std::u16string title;
};

class OpenDialogTest : public InstallerTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(OpenDialogTest, IsShownOnceWithTheFourSettings) {
    appInfo.version = GetParam().version;
    platform.cancelDialog();

    install();

    ASSERT_EQ(platform.dialogsShown().size(), 1u);
    const installer::OpenDialogSettings& shown = platform.dialogsShown().front();
    EXPECT_TRUE(shown.cancelError);
    EXPECT_EQ(shown.initialFolder, u"c:");
    EXPECT_EQ(shown.filter, u"License File (*.Lic)|*.Lic");
    EXPECT_EQ(shown.dialogTitle, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OpenDialogTest,
    ::testing::Values(DialogCase{"this_release",
                                 {1, 0, 1},
                                 u"Apply ZAV Licenses <1.0.1> - Indicate License File Location"},
                      DialogCase{"two_digit_minor",
                                 {2, 10, 3},
                                 u"Apply ZAV Licenses <2.10.3> - Indicate License File Location"}),
    CaseName());

} // namespace
} // namespace installer_tests
