// The words of install for a device and for a source that changes while it is copied: the same
// on both systems (see linux/ChosenFileTest.cpp).

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Failure.h"
#include "LicenceFiles.h"
#include "Raised.h"
#include "TestSupport.h"
#include "UniqueHandle.h"

namespace {

namespace fs = std::filesystem;

using test_support::Raises;

TEST(ChosenFileTest, ADeviceIsRefusedWithoutBeingRead) {
    for (const char* device : {"NUL", "\\\\.\\pipe\\talvo.lic"}) {
        EXPECT_TRUE(
            Raises<cli::Failure>({test_support::kNoNumber, "it is a device, not a regular file"},
                                 [device] { cli::ChosenFile source(device); }))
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
    cli::ChosenFile source(test_support::Utf8(file));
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

    EXPECT_TRUE(Raises<cli::Failure>(
        {test_support::kNoNumber, "cannot copy it to " + test_support::Utf8(destination) +
                                      ": it changed while it was copied"},
        [&] { source.copyTo(*cli::platform::CoreText(test_support::Utf8(destination))); }));
    EXPECT_EQ(test_support::FilesIn(folder.path()),
              (std::map<std::string, std::string>{{"TALVO.LIC", "earlier licence"},
                                                  {"site talvo.lic", "new licence"}}));
}

} // namespace
