// One call of the remove command over real files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LicenceFiles.h"
#include "Removal.h"
#include "RemovalTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli::Result;
using test_support::FilesIn;
using test_support::Utf8;
using Files = cli_test::Files;
using cli_test::kProductFolder;
using cli_test::RemovalTest;

TEST_F(RemovalTest, EachProductLosesItsLicenceAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::string> products;
        bool dryRun;
        std::vector<Result> results;
        Files after;
    };
    const std::vector<Case> cases = {
        {"one product", {"TALVO"}, false, {Result::Removed}, Without({"TALVO.LIC"})},
        {"any letter case", {"Veldoran"}, false, {Result::Removed}, Without({"VELDORAN.LIC"})},
        {"none installed", {"SOLAN2VIRK"}, false, {Result::Unchanged}, kProductFolder},
        {"all three",
         {"solan2virk", "talvo", "VELDORAN"},
         false,
         {Result::Unchanged, Result::Removed, Result::Removed},
         Without({"TALVO.LIC", "VELDORAN.LIC"})},
        {"named twice",
         {"TALVO", "talvo"},
         false,
         {Result::Removed, Result::Unchanged},
         Without({"TALVO.LIC"})},
        {"dry run",
         {"TALVO", "SOLAN2VIRK", "talvo"},
         true,
         {Result::WouldRemove, Result::Unchanged, Result::Unchanged},
         kProductFolder},
        // Only the product names themselves: no file names, no search in a longer name, no
        // letters that only a Unicode case mapping would make ASCII.
        {"not products",
         {"TALVO.LIC", "talvo.old", "TALV", "MYTALVO", "", "VELDORAN ", "SOLAN2V\xC4\xB0RK"},
         false,
         std::vector<Result>(7, Result::Unknown),
         kProductFolder},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        for (const auto& [name, bytes] : kProductFolder) {
            test_support::WriteFile(licences_ / name, bytes);
        }
        cli::Removal call = removal(entry.dryRun);
        std::vector<Result> results;
        for (const std::string& product : entry.products) {
            const cli::FileReport report = call.remove(product);
            results.push_back(report.result);
            EXPECT_EQ(report.file, product);
            EXPECT_EQ(report.error.has_value(), report.result == Result::Unknown)
                << report.error.value_or("");
        }
        EXPECT_EQ(results, entry.results);
        EXPECT_EQ(FilesIn(licences_), entry.after);
    }
}

TEST_F(RemovalTest, TheReportNamesTheProductAndItsLicence) {
    const cli::FileReport removed = removal().remove("talvo");
    EXPECT_EQ(removed.result, Result::Removed);
    EXPECT_EQ(removed.product, "TALVO");
    EXPECT_EQ(removed.destination, licence("TALVO.LIC"));
    EXPECT_EQ(removed.error, std::nullopt);

    const cli::FileReport unknown = removal().remove("talvo.lic");
    EXPECT_EQ(unknown.product, std::nullopt);
    EXPECT_EQ(unknown.destination, std::nullopt);
    EXPECT_EQ(unknown.error, "not a product name: the products are TALVO, VELDORAN and SOLAN2VIRK");
}

TEST_F(RemovalTest, AFolderOrAReadOnlyLicenceFailsAndStays) {
    fs::remove(licences_ / "VELDORAN.LIC");
    fs::create_directories(licences_ / "VELDORAN.LIC");
    test_support::WriteFile(licences_ / "VELDORAN.LIC" / "inside", "x");
    test_support::MakeReadOnly(licences_ / "TALVO.LIC");
    for (const bool dryRun : {true, false}) {
        cli::Removal call = removal(dryRun);
        const cli::FileReport folder = call.remove("VELDORAN");
        EXPECT_EQ(folder.result, Result::Failed);
        EXPECT_EQ(folder.error, "cannot remove " + licence("VELDORAN.LIC") +
                                    ": it is a folder, not a licence file");
        const cli::FileReport readOnly = call.remove("TALVO");
        EXPECT_EQ(readOnly.result, Result::Failed);
        EXPECT_EQ(readOnly.error,
                  "cannot remove " + licence("TALVO.LIC") + ": the licence is read-only");
    }
    EXPECT_EQ(test_support::ReadFile(licences_ / "VELDORAN.LIC" / "inside"), "x");
    EXPECT_EQ(test_support::ReadFile(licences_ / "TALVO.LIC"), "talvo");
}

} // namespace
