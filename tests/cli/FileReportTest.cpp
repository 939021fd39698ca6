#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ExitStatus.h"
#include "FileReport.h"

namespace {

using cli::FileReport;
using cli::Result;

FileReport Installed() {
    return {"in/talvo.lic", Result::Installed, "TALVO", "/opt/zav/TALVO.LIC", std::nullopt};
}

FileReport Unknown() {
    return {"notes.txt", Result::Unknown, std::nullopt, std::nullopt,
            "no product name in \"notes.txt\""};
}

TEST(FileReportTest, TextLinesNameTheResultTheFileAndWhatHappened) {
    EXPECT_EQ(cli::TextLine(Installed()),
              "installed: in/talvo.lic -> /opt/zav/TALVO.LIC (TALVO)\n");
    EXPECT_EQ(cli::TextLine(Unknown()), "unknown: notes.txt: no product name in \"notes.txt\"\n");
    const FileReport failed{"a.lic", Result::Failed, "VELDORAN", "/x/VELDORAN.LIC",
                            "cannot copy it to /x/VELDORAN.LIC: No space left on device"};
    EXPECT_EQ(cli::TextLine(failed),
              "failed: a.lic: cannot copy it to /x/VELDORAN.LIC: No space left on device\n");
}

TEST(FileReportTest, RemovalLinesNameTheProductAndTheLicence) {
    struct Case {
        FileReport report;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"talvo", Result::Removed, "TALVO", "/opt/zav/TALVO.LIC", std::nullopt},
         "removed: talvo: /opt/zav/TALVO.LIC\n"},
        {{"TALVO", Result::WouldRemove, "TALVO", "/opt/zav/TALVO.LIC", std::nullopt},
         "would-remove: TALVO: /opt/zav/TALVO.LIC\n"},
        {{"TALVO", Result::Unchanged, "TALVO", "/opt/zav/TALVO.LIC", std::nullopt},
         "unchanged: TALVO: no /opt/zav/TALVO.LIC to remove\n"},
        {{"TALVO", Result::Failed, "TALVO", "/x/TALVO.LIC",
          "cannot remove /x/TALVO.LIC: Permission denied"},
         "failed: TALVO: cannot remove /x/TALVO.LIC: Permission denied\n"},
        {{"TAL\nVO", Result::Unknown, std::nullopt, std::nullopt, "not a product name"},
         "unknown: TAL\\x0AVO: not a product name\n"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(cli::RemovalTextLine(entry.report), entry.line);
    }
}

TEST(FileReportTest, ControlCharactersInANameDoNotBreakTheLine) {
    FileReport report = Unknown();
    report.file = "notes\n\x7F\x01.txt";
    report.error = "no product name in \"notes\n\x7F\x01.txt\"";
    EXPECT_EQ(cli::TextLine(report), "unknown: notes\\x0A\\x7F\\x01.txt: no product name in "
                                     "\"notes\\x0A\\x7F\\x01.txt\"\n");
    EXPECT_EQ(cli::OneLine("caf\xC3\xA9 C:\\x"), "caf\xC3\xA9 C:\\x");
}

TEST(FileReportTest, ProblemsAreUnknownAndFailedOnly) {
    EXPECT_FALSE(cli::IsProblem(Result::Installed));
    EXPECT_FALSE(cli::IsProblem(Result::Unchanged));
    EXPECT_FALSE(cli::IsProblem(Result::WouldInstall));
    EXPECT_TRUE(cli::IsProblem(Result::Unknown));
    EXPECT_TRUE(cli::IsProblem(Result::Failed));
}

TEST(FileReportTest, JsonLineIsOneObjectWithNullsForWhatIsMissing) {
    const std::string installed = cli::JsonLine(Installed());
    ASSERT_EQ(installed.back(), '\n');
    EXPECT_EQ(installed.find('\n'), installed.size() - 1) << "one line";
    const nlohmann::json object = nlohmann::json::parse(installed);
    EXPECT_EQ(object, nlohmann::json({{"file", "in/talvo.lic"},
                                      {"result", "installed"},
                                      {"product", "TALVO"},
                                      {"destination", "/opt/zav/TALVO.LIC"},
                                      {"error", nullptr}}));

    const nlohmann::json unknown = nlohmann::json::parse(cli::JsonLine(Unknown()));
    EXPECT_EQ(unknown["result"], "unknown");
    EXPECT_TRUE(unknown["product"].is_null());
    EXPECT_TRUE(unknown["destination"].is_null());
    EXPECT_EQ(unknown["error"], "no product name in \"notes.txt\"");
}

TEST(FileReportTest, JsonLineNamesEachResult) {
    const std::vector<std::pair<Result, const char*>> names = {
        {Result::Installed, "installed"},
        {Result::Unchanged, "unchanged"},
        {Result::WouldInstall, "would-install"},
        {Result::Removed, "removed"},
        {Result::WouldRemove, "would-remove"},
        {Result::Unknown, "unknown"},
        {Result::Failed, "failed"}};
    for (const auto& [result, name] : names) {
        FileReport report = Installed();
        report.result = result;
        EXPECT_EQ(nlohmann::json::parse(cli::JsonLine(report))["result"], name);
    }
}

TEST(FileReportTest, JsonLineKeepsQuotesAndNonAsciiAndReplacesBytesThatAreNotUtf8) {
    FileReport report = Unknown();
    report.file = "caf\xC3\xA9 \"x\"\\.txt";
    EXPECT_EQ(nlohmann::json::parse(cli::JsonLine(report))["file"], report.file);

    report.file = "bad\xFFname.lic"; // a Linux name may be any bytes
    const nlohmann::json object = nlohmann::json::parse(cli::JsonLine(report));
    EXPECT_EQ(object["file"], "bad\xEF\xBF\xBDname.lic");
}

TEST(FileReportTest, ExitStatusFailedWinsThenUnknown) {
    struct Case {
        std::vector<Result> results;
        int status;
    };
    const std::vector<Case> cases = {
        {{Result::Installed, Result::Unchanged, Result::WouldInstall}, cli::kExitSuccess},
        {{Result::Removed, Result::WouldRemove, Result::Unchanged}, cli::kExitSuccess},
        {{Result::Removed, Result::Unknown}, cli::kExitUnknownFile},
        {{Result::Installed, Result::Unknown, Result::Unchanged}, cli::kExitUnknownFile},
        {{Result::Unknown, Result::Failed, Result::Installed}, cli::kExitFailed},
        {{Result::Failed}, cli::kExitFailed},
        {{Result::Unknown, Result::Unknown}, cli::kExitUnknownFile},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(cli::ExitStatusFor(entry.results), entry.status);
    }
    EXPECT_EQ(cli::kExitSuccess, 0);
    EXPECT_EQ(cli::kExitUnknownFile, 1);
    EXPECT_EQ(cli::kExitUsage, 2);
    EXPECT_EQ(cli::kExitFailed, 3);
}

} // namespace
