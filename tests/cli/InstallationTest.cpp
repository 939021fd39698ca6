// One call of the install command over real files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Failure.h"
#include "Installation.h"
#include "LicenceFiles.h"
#include "LicenceFolderTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli::Result;
using test_support::FilesIn;
using test_support::Utf8;
using Files = std::map<std::string, std::string>;

class InstallationTest : public cli_test::LicenceFolderTest {
protected:
    InstallationTest() { fs::create_directories(incoming_); }

    // A licence file to install, under incoming/.
    std::string offer(const std::string& name, const std::string& bytes) const {
        test_support::WriteFile(incoming_ / fs::u8path(name), bytes);
        return Utf8(incoming_ / fs::u8path(name));
    }

    cli::Installation installation(bool dryRun = false) const {
        return cli::Installation(licenceFolder(), dryRun);
    }

    const fs::path incoming_ = temporary_.path() / "incoming";
};

TEST_F(InstallationTest, InstallsANewLicenceUnderTheProductsName) {
    const std::string file = offer("site talvo copy.lic", "licence");
    const cli::FileReport report = installation().install(file);
    EXPECT_EQ(report.result, Result::Installed) << report.error.value_or("");
    EXPECT_EQ(report.file, file);
    EXPECT_EQ(report.product, "TALVO");
    EXPECT_EQ(report.destination, licence("TALVO.LIC"));
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", "licence"}}));
}

// The limit is the open file's size: one byte more than 16 MiB, made without writing it.
TEST_F(InstallationTest, ALicenceLargerThanALicenceCanBeIsNotInstalled) {
    const std::string file = offer("talvo.lic", "");
    fs::resize_file(fs::u8path(file), 16 * 1024 * 1024 + 1);
    const cli::FileReport report = installation().install(file);
    EXPECT_EQ(report.result, Result::Failed);
    EXPECT_EQ(report.error, "it is 16777217 bytes, larger than a licence can be (16777216 bytes)");
    EXPECT_EQ(FilesIn(licences_), Files{});
}

TEST_F(InstallationTest, TheSameBytesAreUnchangedAndNotWritten) {
    test_support::WriteFile(licences_ / "VELDORAN.LIC", "same");
    // Were it written, the read-only licence would make the copy fail.
    test_support::MakeReadOnly(licences_ / "VELDORAN.LIC");
    const cli::FileReport report = installation().install(offer("veldoran.lic", "same"));
    EXPECT_EQ(report.result, Result::Unchanged) << report.error.value_or("");
    EXPECT_EQ(report.destination, licence("VELDORAN.LIC"));
    EXPECT_EQ(FilesIn(licences_), (Files{{"VELDORAN.LIC", "same"}}));
}

TEST_F(InstallationTest, OtherBytesReplaceTheLicence) {
    // Same size, one byte apart; then a longer and a shorter file.
    test_support::WriteFile(licences_ / "TALVO.LIC", "old licence A");
    cli::Installation call = installation();
    EXPECT_EQ(call.install(offer("talvo.lic", "old licence B")).result, Result::Installed);
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", "old licence B"}}));
    EXPECT_EQ(installation().install(offer("talvo.lic", "old licence B+")).result,
              Result::Installed);
    EXPECT_EQ(installation().install(offer("talvo.lic", "")).result, Result::Installed);
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", ""}}));
}

TEST_F(InstallationTest, TheInstalledLicenceItselfIsUnchanged) {
    test_support::WriteFile(licences_ / "SOLAN2VIRK.LIC", "installed");
    const cli::FileReport report = installation().install(licence("SOLAN2VIRK.LIC"));
    EXPECT_EQ(report.result, Result::Unchanged) << report.error.value_or("");
    EXPECT_EQ(FilesIn(licences_), (Files{{"SOLAN2VIRK.LIC", "installed"}}));
}

TEST_F(InstallationTest, ADryRunWritesNothing) {
    test_support::WriteFile(licences_ / "TALVO.LIC", "talvo");
    cli::Installation call = installation(true);
    EXPECT_EQ(call.install(offer("veldoran.lic", "new")).result, Result::WouldInstall);
    EXPECT_EQ(call.install(offer("talvo.lic", "talvo")).result, Result::Unchanged);
    EXPECT_EQ(call.install(offer("notes.txt", "x")).result, Result::Unknown);
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", "talvo"}}));
}

TEST_F(InstallationTest, AFileWithoutAProductNameIsUnknown) {
    const cli::FileReport report = installation().install(offer("licence.talvo", "x"));
    EXPECT_EQ(report.result, Result::Unknown);
    EXPECT_EQ(report.error, "no product name in \"licence.talvo\"");
    EXPECT_EQ(report.product, std::nullopt);
    EXPECT_EQ(report.destination, std::nullopt);
    EXPECT_TRUE(FilesIn(licences_).empty());
}

TEST_F(InstallationTest, LaterFilesForTheSameDestinationFailAndTheFirstOneStays) {
    fs::create_directories(incoming_ / "b");
    const std::string first = offer("talvo.lic", "first");
    const std::string second = offer("b/my TALVO.Lic", "second");
    for (const bool dryRun : {true, false}) {
        cli::Installation call = installation(dryRun);
        EXPECT_EQ(call.install(first).result, dryRun ? Result::WouldInstall : Result::Installed);
        const cli::FileReport report = call.install(second);
        EXPECT_EQ(report.result, Result::Failed);
        EXPECT_EQ(report.destination, licence("TALVO.LIC"));
        ASSERT_TRUE(report.error.has_value());
        EXPECT_NE(report.error->find(first), std::string::npos) << *report.error;
        // The first file again is no exception.
        EXPECT_EQ(call.install(first).result, Result::Failed);
    }
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", "first"}}));
}

TEST_F(InstallationTest, AMissingFileOrAFolderFailsAndTheNextFileIsStillInstalled) {
    fs::create_directories(incoming_ / "talvo.lic");
    cli::Installation call = installation();
    const cli::FileReport missing = call.install(Utf8(incoming_ / "veldoran.lic"));
    EXPECT_EQ(missing.result, Result::Failed);
    EXPECT_NE(missing.error.value_or("").find("cannot read it: "), std::string::npos);
    const cli::FileReport folder = call.install(Utf8(incoming_ / "talvo.lic"));
    EXPECT_EQ(folder.result, Result::Failed);
    EXPECT_EQ(folder.error, "it is a folder, not a licence file");
    EXPECT_EQ(call.install(offer("solan2virk.lic", "s")).result, Result::Installed);
    EXPECT_EQ(FilesIn(licences_), (Files{{"SOLAN2VIRK.LIC", "s"}}));
}

TEST_F(InstallationTest, AReadOnlyLicenceIsNotReplaced) {
    test_support::WriteFile(licences_ / "TALVO.LIC", "kept");
    test_support::MakeReadOnly(licences_ / "TALVO.LIC");
    const cli::FileReport report = installation().install(offer("talvo.lic", "new"));
    EXPECT_EQ(report.result, Result::Failed);
    EXPECT_EQ(
        report.error.value_or("").rfind("cannot copy it to " + licence("TALVO.LIC") + ": ", 0), 0U)
        << report.error.value_or("");
    EXPECT_EQ(FilesIn(licences_), (Files{{"TALVO.LIC", "kept"}}));
}

TEST_F(InstallationTest, TheLicenceFolderMustBeAnExistingFolder) {
    test_support::WriteFile(temporary_.path() / "file", "x");
    EXPECT_THROW(cli::RequireExistingFolder(Utf8(temporary_.path() / "missing")), cli::Failure);
    EXPECT_THROW(cli::RequireExistingFolder(Utf8(temporary_.path() / "file")), cli::Failure);
    EXPECT_FALSE(fs::exists(temporary_.path() / "missing"));
}

} // namespace
