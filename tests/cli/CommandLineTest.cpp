#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "installer/BuildInfo.h"

namespace {

using cli::Command;

Command Parse(const std::vector<std::string>& arguments) {
    return cli::ParseCommandLine("applylic-cli", arguments);
}

TEST(CommandLineTest, InstallTakesItsOptionsAndFilesInAnyOrder) {
    const Command command =
        Parse({"install", "a.lic", "--dry-run", "b.lic", "--licence-folder", "/x", "--json"});
    const auto* install = std::get_if<cli::InstallRequest>(&command);
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->files, (std::vector<std::string>{"a.lic", "b.lic"}));
    EXPECT_EQ(install->licenceFolder, "/x");
    EXPECT_TRUE(install->dryRun);
    EXPECT_TRUE(install->json);

    const Command plain = Parse({"install", "a.lic"});
    const auto* defaults = std::get_if<cli::InstallRequest>(&plain);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->licenceFolder, std::nullopt);
    EXPECT_FALSE(defaults->dryRun);
    EXPECT_FALSE(defaults->json);
}

TEST(CommandLineTest, RemoveTakesTheSameOptionsAndProducts) {
    const Command command =
        Parse({"remove", "TALVO", "--json", "veldoran", "--licence-folder", "/x", "--dry-run"});
    const auto* remove = std::get_if<cli::RemoveRequest>(&command);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->products, (std::vector<std::string>{"TALVO", "veldoran"}));
    EXPECT_EQ(remove->licenceFolder, "/x");
    EXPECT_TRUE(remove->dryRun);
    EXPECT_TRUE(remove->json);

    const Command plain = Parse({"remove", "SOLAN2VIRK"});
    const auto* defaults = std::get_if<cli::RemoveRequest>(&plain);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->licenceFolder, std::nullopt);
    EXPECT_FALSE(defaults->dryRun);
    EXPECT_FALSE(defaults->json);
}

TEST(CommandLineTest, FilesAfterTwoDashesMayLookLikeOptions) {
    const Command command = Parse({"install", "--", "-talvo.lic", "--json"});
    const auto* install = std::get_if<cli::InstallRequest>(&command);
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->files, (std::vector<std::string>{"-talvo.lic", "--json"}));
    EXPECT_FALSE(install->json);
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, "no command"},
        {{"install"}, "FILE"},
        {{"install", "--bogus", "a.lic"}, "--bogus"},
        {{"install", "--licence-folder"}, "--licence-folder"},
        {{"uninstall", "TALVO"}, "the commands are install, remove and write-licence"},
        {{"remove"}, "PRODUCT"},
        {{"remove", "--bogus", "TALVO"}, "--bogus"},
        {{"write-licence"}, "NAME"},
#ifdef _WIN32
        {{"write-licence", "TALVO.LIC"}, "--base64"},
        // No file is ever named to the helper: it would open it with raised rights.
        {{"write-licence", "TALVO.LIC", "--from", "Z:\\etc\\hostname"}, "--base64"},
        {{"write-licence", "TALVO.LIC", "--base64", "dGFsdm8=", "--from", "Z:\\etc\\hostname"},
         "--from"},
        {{"write-licence", "TALVO.LIC", "--base64", "dGFsdm8=", "Z:\\etc\\hostname"}, "hostname"},
#else
        {{"write-licence", "TALVO.LIC"}, "--size"},
        {{"write-licence", "TALVO.LIC", "--size", "-1"}, "whole number"},
        {{"write-licence", "TALVO.LIC", "--size", "12x"}, "whole number"},
        {{"write-licence", "TALVO.LIC", "--size", "99999999999999999999999"}, "--size"},
        {{"write-licence", "TALVO.LIC", "--from", "x"}, "--size"}, // --from is Windows only
#endif
    };
    for (const Case& entry : cases) {
        const Command command = Parse(entry.arguments);
        const auto* usage = std::get_if<cli::UsageError>(&command);
        ASSERT_NE(usage, nullptr) << testing::PrintToString(entry.arguments);
        EXPECT_NE(usage->message.find(entry.expected), std::string::npos) << usage->message;
        EXPECT_EQ(usage->message.rfind("applylic-cli: ", 0), 0U) << usage->message;
        EXPECT_EQ(usage->message.back(), '\n');
    }
}

TEST(CommandLineTest, HelpAndVersionAreTextToShow) {
    const Command version = Parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(version));
    EXPECT_EQ(std::get<cli::TextToShow>(version).text,
              std::string("applylic-cli ") + buildinfo::kVersionText + "\n");

    const Command help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(help));
    EXPECT_NE(std::get<cli::TextToShow>(help).text.find("install"), std::string::npos);

    const Command installHelp = Parse({"install", "--help"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(installHelp));
    const std::string& text = std::get<cli::TextToShow>(installHelp).text;
    EXPECT_NE(text.find("--licence-folder"), std::string::npos);
    EXPECT_NE(text.find("Exit status"), std::string::npos);

    const Command removeHelp = Parse({"remove", "--help"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(removeHelp));
    EXPECT_NE(std::get<cli::TextToShow>(removeHelp).text.find("TALVO.LIC"), std::string::npos);
}

TEST(CommandLineTest, WriteLicenceTakesANameAndItsInput) {
#ifdef _WIN32
    const Command command = Parse({"write-licence", "TALVO.LIC", "--base64", "dGFsdm8="});
#else
    const Command command = Parse({"write-licence", "TALVO.LIC", "--size", "1234"});
#endif
    const auto* write = std::get_if<cli::WriteLicenceRequest>(&command);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->name, "TALVO.LIC");
#ifdef _WIN32
    EXPECT_EQ(write->base64, "dGFsdm8=");
#else
    EXPECT_EQ(write->size, 1234U);
#endif
    // write-licence has no licence folder of its own choosing.
    EXPECT_TRUE(std::holds_alternative<cli::UsageError>(
        Parse({"write-licence", "TALVO.LIC", "--licence-folder", "/tmp"})));
}

} // namespace
