// The whole program after its arguments: what goes where, and the exit status.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnotherUser.h"
#include "ExitStatus.h"
#include "FileReport.h"
#include "Program.h"
#include "TestSupport.h"
#include "WriteLicenceCases.h"

namespace {

namespace fs = std::filesystem;
using test_support::FilesIn;
using test_support::Utf8;

struct Captured {
    int status = -1;
    std::string standardOutput;
    std::string standardError;
};

Captured RunWith(const std::vector<std::string>& arguments, bool throughPkexec = false) {
    Captured run;
    const cli::Output output{[&run](std::string_view text) { run.standardOutput += text; },
                             [&run](std::string_view text) { run.standardError += text; }};
    cli_test::StartForAnotherUser(throughPkexec);
    run.status = cli::RunProgram({"applylic-cli"}, arguments, output);
    cli_test::StartForAnotherUser(false);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ProgramTest : public testing::Test {
protected:
    ProgramTest() {
        test_support::WriteFile(temporary_.path() / "talvo.lic", "t");
        test_support::WriteFile(temporary_.path() / "notes.txt", "n");
        fs::create_directories(licences_);
    }

    std::string path(const std::string& name) const { return Utf8(temporary_.path() / name); }

    test_support::TemporaryFolder temporary_;
    const fs::path licences_ = temporary_.path() / "licences";
};

TEST_F(ProgramTest, TextLinesGoToStandardOutputOrErrorByResult) {
    const Captured run = RunWith(
        {"install", "--licence-folder", Utf8(licences_), path("talvo.lic"), path("notes.txt")});
    EXPECT_EQ(run.status, cli::kExitUnknownFile);
    ASSERT_EQ(Lines(run.standardOutput).size(), 1U) << run.standardOutput;
    EXPECT_EQ(run.standardOutput.rfind("installed: " + path("talvo.lic") + " -> ", 0), 0U);
    EXPECT_EQ(run.standardError,
              "unknown: " + path("notes.txt") + ": no product name in \"notes.txt\"\n");
}

TEST_F(ProgramTest, JsonPutsEveryFileOnStandardOutput) {
    const Captured run = RunWith({"install", "--json", "--licence-folder", Utf8(licences_),
                                  path("notes.txt"), path("missing.lic"), path("talvo.lic")});
    EXPECT_EQ(run.status, cli::kExitFailed);
    EXPECT_EQ(run.standardError, "");
    const std::vector<std::string> lines = Lines(run.standardOutput);
    ASSERT_EQ(lines.size(), 3U) << run.standardOutput;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["result"], "unknown");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["result"], "failed");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["result"], "installed");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["file"], path("talvo.lic"));
}

TEST_F(ProgramTest, AMissingLicenceFolderFailsBeforeAnyFile) {
    for (const bool json : {false, true}) {
        std::vector<std::string> arguments = {"install", "--licence-folder", path("nowhere"),
                                              path("talvo.lic")};
        if (json) {
            arguments.push_back("--json");
        }
        const Captured run = RunWith(arguments);
        EXPECT_EQ(run.status, cli::kExitFailed);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(Lines(run.standardError).size(), 1U);
        EXPECT_EQ(run.standardError.rfind("applylic-cli: licence folder " + path("nowhere"), 0), 0U)
            << run.standardError;
    }
    EXPECT_FALSE(fs::exists(temporary_.path() / "nowhere"));
}

TEST_F(ProgramTest, ThroughPkexecTheLicenceFolderCannotBeChosen) {
    if (!cli_test::AnotherUserPossible()) {
        GTEST_SKIP() << "this system starts no program for another user";
    }
    const Captured run =
        RunWith({"install", "--licence-folder", Utf8(licences_), path("talvo.lic")}, true);
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.standardError.find("pkexec"), std::string::npos);
    EXPECT_TRUE(FilesIn(licences_).empty());
}

TEST_F(ProgramTest, RemoveReportsEachProductAsInstallReportsEachFile) {
    const std::string talvo = Utf8(licences_ / "TALVO.LIC");
    test_support::WriteFile(licences_ / "TALVO.LIC", "t");
    test_support::WriteFile(licences_ / "TALVO.OLD.LIC", "o");
    const Captured text =
        RunWith({"remove", "--licence-folder", Utf8(licences_), "Talvo", "notes"});
    EXPECT_EQ(text.status, cli::kExitUnknownFile);
    EXPECT_EQ(text.standardOutput, "removed: Talvo: " + talvo + "\n");
    EXPECT_EQ(text.standardError, "unknown: notes: not a product name: the products are TALVO, "
                                  "VELDORAN and SOLAN2VIRK\n");
    EXPECT_EQ(FilesIn(licences_), (std::map<std::string, std::string>{{"TALVO.OLD.LIC", "o"}}));

    const Captured json =
        RunWith({"remove", "--json", "--dry-run", "--licence-folder", Utf8(licences_), "TALVO"});
    EXPECT_EQ(json.status, cli::kExitSuccess);
    EXPECT_EQ(json.standardError, "");
    EXPECT_EQ(nlohmann::json::parse(json.standardOutput), nlohmann::json({{"file", "TALVO"},
                                                                          {"result", "unchanged"},
                                                                          {"product", "TALVO"},
                                                                          {"destination", talvo},
                                                                          {"error", nullptr}}));

    const Captured missing = RunWith({"remove", "--licence-folder", path("nowhere"), "TALVO"});
    EXPECT_EQ(missing.status, cli::kExitFailed);
    EXPECT_EQ(missing.standardError.rfind("applylic-cli: licence folder " + path("nowhere"), 0),
              0U);

    if (!cli_test::AnotherUserPossible()) {
        return; // this system starts no program for another user
    }
    test_support::WriteFile(licences_ / "VELDORAN.LIC", "v");
    const Captured pkexec =
        RunWith({"remove", "--licence-folder", Utf8(licences_), "VELDORAN"}, true);
    EXPECT_EQ(pkexec.status, cli::kExitUsage);
    EXPECT_NE(pkexec.standardError.find("pkexec"), std::string::npos);
    EXPECT_EQ(FilesIn(licences_).count("VELDORAN.LIC"), 1U);
}

TEST_F(ProgramTest, UsageErrorsEndWithStatusTwo) {
    const Captured run = RunWith({"install"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find("--help"), std::string::npos);
    EXPECT_EQ(RunWith({"--version"}).status, cli::kExitSuccess);
}

TEST_F(ProgramTest, WriteLicenceRefusesWithOneLineAndStatusThree) {
    const std::vector<std::vector<std::string>> refused = cli_test::RefusedWriteLicences();
    for (const std::vector<std::string>& arguments : refused) {
        const Captured run = RunWith(arguments);
        EXPECT_EQ(run.status, cli::kExitFailed) << arguments[1];
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(Lines(run.standardError).size(), 1U) << run.standardError;
        EXPECT_EQ(run.standardError.rfind("applylic-cli: write-licence: ", 0), 0U);
    }
}

} // namespace
