// The remove command on Linux: links and letter case, which only the Linux tests can make.

#include <gtest/gtest.h>

#include <filesystem>

#include "RemovalTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli::Result;

// The suite of the removal's cases that only Linux can make.
class LinuxRemovalTest : public cli_test::RemovalTest {};

TEST_F(LinuxRemovalTest, ALinkIsRemovedAndWhatItLeadsToStays) {
    const fs::path elsewhere = temporary_.path() / "elsewhere.lic";
    test_support::WriteFile(elsewhere, "not ours");
    fs::remove(licences_ / "TALVO.LIC");
    fs::create_symlink(elsewhere, licences_ / "TALVO.LIC");
    // A link that leads nowhere is an entry of that name too.
    fs::remove(licences_ / "VELDORAN.LIC");
    fs::create_symlink(temporary_.path() / "missing", licences_ / "VELDORAN.LIC");
    cli::Removal call = removal();
    EXPECT_EQ(call.remove("TALVO").result, Result::Removed);
    EXPECT_EQ(call.remove("VELDORAN").result, Result::Removed);
    EXPECT_FALSE(fs::is_symlink(licences_ / "TALVO.LIC"));
    EXPECT_FALSE(fs::is_symlink(licences_ / "VELDORAN.LIC"));
    EXPECT_EQ(test_support::ReadFile(elsewhere), "not ours");
}

// A link that leads to a folder is no licence file, as Windows sees it too: neither it nor the
// folder is removed.
TEST_F(LinuxRemovalTest, ALinkToAFolderIsRefusedAndStays) {
    const fs::path elsewhere = temporary_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    test_support::WriteFile(elsewhere / "inside", "x");
    fs::remove(licences_ / "TALVO.LIC");
    fs::create_directory_symlink(elsewhere, licences_ / "TALVO.LIC");
    for (const bool dryRun : {true, false}) {
        const cli::FileReport report = removal(dryRun).remove("TALVO");
        EXPECT_EQ(report.result, Result::Failed);
        EXPECT_EQ(report.error,
                  "cannot remove " + licence("TALVO.LIC") + ": it is a folder, not a licence file");
    }
    EXPECT_TRUE(fs::is_symlink(licences_ / "TALVO.LIC"));
    EXPECT_EQ(test_support::ReadFile(elsewhere / "inside"), "x");
}

TEST_F(LinuxRemovalTest, OnlyTheUpperCaseNameIsTheLicence) {
    // A case-sensitive file system: talvo.lic is no name the window program installs under.
    fs::remove(licences_ / "TALVO.LIC");
    test_support::WriteFile(licences_ / "talvo.lic", "lower");
    test_support::WriteFile(licences_ / "Talvo.Lic", "mixed");
    EXPECT_EQ(removal().remove("TALVO").result, Result::Unchanged);
    EXPECT_EQ(test_support::ReadFile(licences_ / "talvo.lic"), "lower");
    EXPECT_EQ(test_support::ReadFile(licences_ / "Talvo.Lic"), "mixed");
}
} // namespace
