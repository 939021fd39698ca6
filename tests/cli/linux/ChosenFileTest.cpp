// The words of install for a device and for a source that changes while it is copied: the same
// on both systems (see windows/ChosenFileTest.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Failure.h"
#include "LicenceFiles.h"
#include "Raised.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

using test_support::Raises;

TEST(ChosenFileTest, ADeviceIsRefusedWithoutBeingRead) {
    EXPECT_TRUE(
        Raises<cli::Failure>({test_support::kNoNumber, "it is a device, not a regular file"},
                             [] { cli::ChosenFile source("/dev/zero"); }));
}

TEST(ChosenFileTest, ASourceThatChangesAfterItWasOpenedIsNotCopied) {
    const test_support::TemporaryFolder folder;
    const fs::path file = folder.path() / "site talvo.lic";
    const fs::path destination = folder.path() / "TALVO.LIC";
    test_support::WriteFile(file, "new licence");
    test_support::WriteFile(destination, "earlier licence");
    cli::ChosenFile source(test_support::Utf8(file));
    // A download still running: more bytes after the file was opened.
    std::ofstream(file, std::ios::binary | std::ios::app) << " and more";

    EXPECT_TRUE(Raises<cli::Failure>(
        {test_support::kNoNumber, "cannot copy it to " + test_support::Utf8(destination) +
                                      ": it changed while it was copied"},
        [&] { source.copyTo(*cli::platform::CoreText(test_support::Utf8(destination))); }));
    EXPECT_EQ(test_support::FilesIn(folder.path()),
              (std::map<std::string, std::string>{{"TALVO.LIC", "earlier licence"},
                                                  {"site talvo.lic", "new licence and more"}}));
}

} // namespace
