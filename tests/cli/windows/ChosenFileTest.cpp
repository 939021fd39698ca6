// The words of install for a device and for a source that changes while it is copied: the same
// on both systems (see linux/ChosenFileTest.cpp).

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "CliTestSupport.h"
#include "FailureOf.h"
#include "LicenceFiles.h"
#include "TestSupport.h"
#include "UniqueHandle.h"

namespace {

namespace fs = std::filesystem;

using cli_test::FailureOf;

TEST(ChosenFileTest, ADeviceIsRefusedWithoutBeingRead) {
    for (const char* device : {"NUL", "\\\\.\\pipe\\talvo.lic"}) {
        EXPECT_EQ(FailureOf([device] { cli::ChosenFile source(device); }),
                  "it is a device, not a regular file")
            << device;
    }
}

// The source is open without write sharing, so nobody may write it meanwhile; its time of
// change may still be set, as a program that writes through another system might.
TEST(ChosenFileTest, ASourceThatChangesAfterItWasOpenedIsNotCopied) {
    const test_support::TemporaryFolder folder;
    const fs::path file = folder.path() / "site talvo.lic";
    const fs::path destination = folder.path() / "TALVO.LIC";
    test_support::WriteFile(file, "new licence");
    test_support::WriteFile(destination, "earlier licence");
    cli::ChosenFile source(cli_test::Utf8(file));
    {
        const windowsplatform::UniqueHandle changing(
            CreateFileW(file.wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(changing.valid()) << GetLastError();
        FILETIME written{};
        written.dwHighDateTime = 0x01D00000; // 2014, long before the file was written
        ASSERT_TRUE(SetFileTime(changing.get(), nullptr, nullptr, &written)) << GetLastError();
    }

    EXPECT_EQ(
        FailureOf([&] { source.copyTo(*cli::platform::CoreText(cli_test::Utf8(destination))); }),
        "cannot copy it to " + cli_test::Utf8(destination) + ": it changed while it was copied");
    EXPECT_EQ(cli_test::FilesIn(folder.path()),
              (std::map<std::string, std::string>{{"TALVO.LIC", "earlier licence"},
                                                  {"site talvo.lic", "new licence"}}));
}

} // namespace
