/*
 * Tests how the command line is parsed, without running a command. Parse hands the arguments to
 * cli::ParseCommandLine, which returns a variant: a request for install, remove or list, a usage
 * error, or text to show. The tests first check which alternative came back, then its fields or
 * wording. The cases for write-licence usage errors come from WriteLicenceCases.h and run through
 * the same loop as those listed here.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "WriteLicenceCases.h"
#include "installer/BuildInfo.h"

namespace {

using cli::Command;

// The arguments leave out the program name, which is passed separately and turns up again in usage
// errors and the version text.
Command Parse(const std::vector<std::string>& arguments) {
    return cli::ParseCommandLine("applylic-cli", arguments);
}

TEST(CommandLineTest, InstallTakesItsOptionsAndFilesInAnyOrder) {
    const Command command =
        Parse({"install", "a.lic", "--dry-run", "b.lic", "--licence-folder", "/x", "--json"});
    // get_if returns a pointer into command, or null for another alternative. So the command needs
    // a named variable that outlives the checks, and the ASSERT has to stop the test before the
    // pointer is used.
    const auto* install = std::get_if<cli::InstallRequest>(&command);
    ASSERT_NE(install, nullptr);
    // Options stand between the files here, yet the files keep the order in which they were given,
    // and "/x" is taken as the folder, not as a third file.
    EXPECT_EQ(install->files, (std::vector<std::string>{"a.lic", "b.lic"}));
    EXPECT_EQ(install->licenceFolder, "/x");
    EXPECT_TRUE(install->dryRun);
    EXPECT_TRUE(install->json);

    // Without options the folder stays unset instead of becoming an empty string, so a caller can
    // tell that none was given.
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
    // Products to remove are kept as typed: "veldoran" stays in lower case, whereas list turns its
    // product into capitals.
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

TEST(CommandLineTest, ListTakesAFolderAProductInAnyLetterCaseAndJson) {
    const Command command =
        Parse({"list", "--product", "VelDoran", "--json", "--licence-folder", "/x"});
    const auto* list = std::get_if<cli::ListRequest>(&command);
    ASSERT_NE(list, nullptr);
    // The product comes back as UTF-16 in its capital form, whatever the letter case typed.
    EXPECT_EQ(list->product, u"VELDORAN");
    EXPECT_EQ(list->licenceFolder, "/x");
    EXPECT_TRUE(list->json);

    const Command plain = Parse({"list"});
    const auto* defaults = std::get_if<cli::ListRequest>(&plain);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->product, std::nullopt);
    EXPECT_EQ(defaults->licenceFolder, std::nullopt);
    EXPECT_FALSE(defaults->json);

    // Letter case is forgiven, but nothing else is: a file name, a trailing space or an unknown
    // word is a usage error that names the valid products.
    for (const char* product : {"TALVO.LIC", "talvo ", "NOTES", ""}) {
        const Command unknown = Parse({"list", "--product", product});
        const auto* usage = std::get_if<cli::UsageError>(&unknown);
        ASSERT_NE(usage, nullptr) << product;
        EXPECT_NE(usage->message.find("the products are TALVO, VELDORAN and SOLAN2VIRK"),
                  std::string::npos)
            << usage->message;
    }
}

TEST(CommandLineTest, FilesAfterTwoDashesMayLookLikeOptions) {
    // The "--" ends the options and is not itself a file. The "--json" after it therefore lands in
    // files and leaves the json flag false.
    const Command command = Parse({"install", "--", "-talvo.lic", "--json"});
    const auto* install = std::get_if<cli::InstallRequest>(&command);
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->files, (std::vector<std::string>{"-talvo.lic", "--json"}));
    EXPECT_FALSE(install->json);
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
    // Each case pairs arguments with a fragment that the message must contain, so the wording
    // around it may change. The first case has no arguments at all.
    std::vector<cli_test::UsageCase> cases = {
        {{}, "no command"},
        {{"install"}, "FILE"},
        {{"install", "--bogus", "a.lic"}, "--bogus"},
        {{"install", "--licence-folder"}, "--licence-folder"},
        {{"uninstall", "TALVO"}, "the commands are install, remove, list and write-licence"},
        {{"remove"}, "PRODUCT"},
        {{"remove", "--bogus", "TALVO"}, "--bogus"},
        {{"write-licence"}, "NAME"},
    };
    const std::vector<cli_test::UsageCase> writeLicence = cli_test::WriteLicenceUsageErrors();
    cases.insert(cases.end(), writeLicence.begin(), writeLicence.end());
    for (const cli_test::UsageCase& entry : cases) {
        const Command command = Parse(entry.arguments);
        const auto* usage = std::get_if<cli::UsageError>(&command);
        ASSERT_NE(usage, nullptr) << testing::PrintToString(entry.arguments);
        EXPECT_NE(usage->message.find(entry.expected), std::string::npos) << usage->message;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the program's name.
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

    // A --help after a command wins over the missing FILE, which would otherwise be a usage error,
    // and gives that command's own help.
    const Command installHelp = Parse({"install", "--help"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(installHelp));
    const std::string& text = std::get<cli::TextToShow>(installHelp).text;
    EXPECT_NE(text.find("--licence-folder"), std::string::npos);
    EXPECT_NE(text.find("Exit status"), std::string::npos);

    const Command removeHelp = Parse({"remove", "--help"});
    ASSERT_TRUE(std::holds_alternative<cli::TextToShow>(removeHelp));
    EXPECT_NE(std::get<cli::TextToShow>(removeHelp).text.find("TALVO.LIC"), std::string::npos);
}

} // namespace
