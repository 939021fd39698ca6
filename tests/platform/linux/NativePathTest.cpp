/*
 * Checks the conversion between slash paths in UTF-8 and backslash paths in UTF-16, in both
 * directions, along with what each direction refuses. Tables of cases drive the parameterised
 * suites, and single tests cover the rest. A refusal is seen through RaisedBy, whose number is
 * compared with kBadFileName, or with 0 where the conversion has to go through. FromNativeFolder
 * is held to FromNativePath's result for the folders it takes, but it refuses colons as well.
 * WhyInexpressible has to agree with FromNativePath on each path of its table.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "NativePath.h"
#include "Raised.h"
#include "TestSupport.h"
#include "pathtext/RuntimeError.h"

namespace linuxplatform {
namespace {

using test_support::RaisedBy;

struct PathCase {
    const char* name;
    std::u16string windowsForm;
    std::string nativeForm;
};

class NativePathMapping : public testing::TestWithParam<PathCase> {};

// Each row runs in both directions, so it has to be a pair that converts without loss. A text that
// only one direction takes needs a test of its own.
TEST_P(NativePathMapping, MapsBothWays) {
    EXPECT_EQ(ToNativePath(GetParam().windowsForm), GetParam().nativeForm);
    EXPECT_EQ(FromNativePath(GetParam().nativeForm), GetParam().windowsForm);
}

// U+1D11E is two char16_t units on one side and the four bytes F0 9D 84 9E on the other. The empty
// text stays empty and does not turn into the root.
INSTANTIATE_TEST_SUITE_P(
    Paths, NativePathMapping,
    testing::Values(
        PathCase{"Folder", u"\\opt\\zav", "/opt/zav"}, PathCase{"Root", u"\\", "/"},
        PathCase{"File", u"\\opt\\zav\\TALVO.LIC", "/opt/zav/TALVO.LIC"},
        PathCase{"NonAscii", u"\\tmp\\Grüße\\Lizenz-ÄÖü.lic", "/tmp/Grüße/Lizenz-ÄÖü.lic"},
        PathCase{"OutsideBasicPlane", u"\\tmp\\\U0001D11E.lic", "/tmp/\xF0\x9D\x84\x9E.lic"},
        PathCase{"Empty", u"", ""}),
    test_support::CaseName());

constexpr int kBadFileName = 52;

TEST(NativePathTest, RefusesNativeNamesTheWindowsFormCannotExpress) {
    // Taken over as it is, this backslash would become a separator: file "a\b.lic" would read as
    // "b.lic" in folder "a".
    EXPECT_EQ(RaisedBy([] { FromNativePath("/tmp/a\\b.lic"); }).number, kBadFileName);
    EXPECT_EQ(RaisedBy([] { FromNativePath("/tmp/\xFF.lic"); }).number, kBadFileName);
    // C3 opens a two-byte sequence, and the text ends before its second byte.
    EXPECT_EQ(RaisedBy([] { FromNativePath("/tmp/\xC3"); }).number, kBadFileName);
}

TEST(NativePathTest, KeepsAColonInAChosenFilesPath) {
    // Only the bare name of a chosen file is read: a ":" there is no drive.
    EXPECT_EQ(FromNativePath("/tmp/Post:2024/site:talvo.lic"), u"\\tmp\\Post:2024\\site:talvo.lic");
}

struct FolderCase {
    const char* name;
    std::string nativeForm;
    int errorNumber; // 0: taken, as FromNativePath gives it
};

// A case prints as its name, not as a dump of its bytes.
void PrintTo(const FolderCase& folderCase, std::ostream* stream) {
    *stream << folderCase.name;
}

class ApplicationFolderForm : public testing::TestWithParam<FolderCase> {};

TEST_P(ApplicationFolderForm, RefusesWhatTheCoreWouldReadAsADriveOrASeparator) {
    const FolderCase& folder = GetParam();
    EXPECT_EQ(RaisedBy([&] { FromNativeFolder(folder.nativeForm); }).number, folder.errorNumber);
    // Outside RaisedBy a refusal would escape as an exception, so the results are compared for
    // accepted folders only.
    if (folder.errorNumber == 0) {
        EXPECT_EQ(FromNativeFolder(folder.nativeForm), FromNativePath(folder.nativeForm));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ApplicationFolderForm,
    testing::Values(FolderCase{"Plain", "/opt/zav", 0}, FolderCase{"Root", "/", 0},
                    FolderCase{"DotsAndSpaces", "/opt/Tool 1.0/bin.x64", 0},
                    FolderCase{"NonAscii", "/opt/Lizenzprüfer", 0},
                    FolderCase{"ColonInLastFolder", "/home/u/app:v2", kBadFileName},
                    FolderCase{"ColonInMiddleFolder", "/srv/a:b/Tool", kBadFileName},
                    FolderCase{"ColonFirst", "/:", kBadFileName},
                    FolderCase{"Backslash", "/home/u/Tool\\Old", kBadFileName},
                    FolderCase{"NotUtf8", "/opt/\xFF", kBadFileName}),
    test_support::CaseName());

TEST(NativePathTest, RefusesTextsWithoutANativeForm) {
    EXPECT_EQ(RaisedBy([] { ToNativePath(std::u16string(u"\\tmp\\") + char16_t(0xD800)); }).number,
              kBadFileName);
    // The length 8 counts the five units of "\tmp\" and then a, zero and b. Without it the text
    // would end at the zero and the case would test "\tmp\a".
    EXPECT_EQ(RaisedBy([] { ToNativePath(std::u16string(u"\\tmp\\a\0b", 8)); }).number,
              kBadFileName);
}

TEST(NativePathTest, ConvertsTextBetweenUtf16AndUtf8) {
    EXPECT_EQ(ToUtf8(u"Start TALVO ÄÖü"), "Start TALVO ÄÖü");
    EXPECT_EQ(FromUtf8("Start TALVO ÄÖü"), u"Start TALVO ÄÖü");
    EXPECT_EQ(RaisedBy([] { FromUtf8("\xFE"); }).number, kBadFileName);
    EXPECT_EQ(RaisedBy([] { FromUtf8(std::string("a\0b", 3)); }).number, kBadFileName);
}

struct InexpressibleCase {
    const char* name;
    std::string nativePath;
    std::optional<Inexpressible> reason;
};

class NativePathInexpressible : public testing::TestWithParam<InexpressibleCase> {};

TEST_P(NativePathInexpressible, NamesWhatFromNativePathRefuses) {
    const InexpressibleCase& pathCase = GetParam();
    EXPECT_EQ(WhyInexpressible(pathCase.nativePath), pathCase.reason);
    // Both reasons raise the same number, so only WhyInexpressible tells them apart.
    EXPECT_EQ(RaisedBy([&] { FromNativePath(pathCase.nativePath); }).number,
              pathCase.reason ? kBadFileName : 0);
}

// A zero byte counts as NotUtf8 here, although UTF-8 itself can encode it. In the last row the bad
// byte stands before the backslash, and NotUtf8 is the reason given.
INSTANTIATE_TEST_SUITE_P(
    Paths, NativePathInexpressible,
    testing::Values(
        InexpressibleCase{"Plain", "/opt/zav/TALVO.LIC", std::nullopt},
        InexpressibleCase{"NonAscii", "/tmp/Grüße/Lizenz-ÄÖü.lic", std::nullopt},
        InexpressibleCase{"BackslashInFile", "/tmp/talvo\\old.lic", Inexpressible::Backslash},
        InexpressibleCase{"BackslashInFolder", "/tmp/Old\\Lic/talvo.lic", Inexpressible::Backslash},
        InexpressibleCase{"Latin1Folder", "/tmp/Lizenzen-\xE4/talvo.lic", Inexpressible::NotUtf8},
        InexpressibleCase{"CutSequence", "/tmp/\xC3", Inexpressible::NotUtf8},
        InexpressibleCase{"ZeroByte", std::string("/tmp/a\0b.lic", 12), Inexpressible::NotUtf8},
        InexpressibleCase{"Both", "/tmp/\xFF\\x.lic", Inexpressible::NotUtf8}),
    test_support::CaseName());

} // namespace
} // namespace linuxplatform
