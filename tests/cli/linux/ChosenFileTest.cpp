// The words of install for a device and for a source that changes while it is copied: the same
// on both systems (see windows/ChosenFileTest.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CliTestSupport.h"
#include "FailureOf.h"
#include "LicenceFiles.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

using cli_test::FailureOf;

TEST(ChosenFileTest, ADeviceIsRefusedWithoutBeingRead) {
    EXPECT_EQ(FailureOf([] { cli::ChosenFile source("/dev/zero"); }),
              "it is a device, not a regular file");
}

TEST(ChosenFileTest, ASourceThatChangesAfterItWasOpenedIsNotCopied) {
    const test_support::TemporaryFolder folder;
    const fs::path file = folder.path() / "site talvo.lic";
    const fs::path destination = folder.path() / "TALVO.LIC";
    test_support::WriteFile(file, "new licence");
    test_support::WriteFile(destination, "earlier licence");
    cli::ChosenFile source(cli_test::Utf8(file));
    // A download still running: more bytes after the file was opened.
    std::ofstream(file, std::ios::binary | std::ios::app) << " and more";

    EXPECT_EQ(
        FailureOf([&] { source.copyTo(*cli::platform::CoreText(cli_test::Utf8(destination))); }),
        "cannot copy it to " + cli_test::Utf8(destination) + ": it changed while it was copied");
    EXPECT_EQ(cli_test::FilesIn(folder.path()),
              (std::map<std::string, std::string>{{"TALVO.LIC", "earlier licence"},
                                                  {"site talvo.lic", "new licence and more"}}));
}

} // namespace
