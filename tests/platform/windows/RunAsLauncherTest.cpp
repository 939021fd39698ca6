// The system's launcher of the helper, for "runas".

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Elevation.h"
#include "HelperCommandLines.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using windows_tests::LicenceBytes;

// Wine starts a program for "runas" without asking: the launcher's start, wait and exit status.
TEST(RunAsLauncherTest, WaitsForTheProgramAndTakesItsExitStatus) {
    wchar_t system[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH + 1);
    const std::wstring shell = std::wstring(system, length) + L"\\cmd.exe";
    windowsplatform::RunAsLauncher launcher;
    EXPECT_EQ(launcher.run(shell, L"/c exit 7"), std::optional<DWORD>(7));
    EXPECT_EQ(launcher.run(shell, L"/c exit 0"), std::optional<DWORD>(0));
    EXPECT_EQ(launcher.run(std::wstring(system, length) + L"\\no-such-helper.exe", L""),
              std::nullopt);
}

// The helper itself, started by the system's launcher as the program starts it: the licence in
// its command line lands in the helper's own folder; a name with a folder in it is refused (3).
TEST(RunAsLauncherTest, StartsTheHelperWithTheLicenceInItsCommandLine) {
    const test_support::TemporaryFolder root;
    const fs::path tool = root.path() / L"Tool";
    fs::create_directories(tool);
    // Wine's drive Z: is the Linux root, where the build put the helper.
    fs::copy_file(fs::path("Z:" APPLYLIC_HELPER_PROGRAM), tool / L"ApplyLicHelper.exe");
    const std::wstring helper = (tool / L"ApplyLicHelper.exe").wstring();
    const std::string licence = LicenceBytes();

    windowsplatform::RunAsLauncher launcher;
    EXPECT_EQ(launcher.run(helper, windowsplatform::WriteLicenceParameters(L"TALVO.LIC", licence)),
              std::optional<DWORD>(0));
    EXPECT_TRUE(ReadFile(tool / L"TALVO.LIC") == licence);
    EXPECT_EQ(
        launcher.run(helper, windowsplatform::WriteLicenceParameters(L"..\\VELDORAN.LIC", licence)),
        std::optional<DWORD>(3));
    EXPECT_FALSE(fs::exists(root.path() / L"VELDORAN.LIC"));
}

} // namespace
