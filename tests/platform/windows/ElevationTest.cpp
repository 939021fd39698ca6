// The hand-off to the privileged helper under Wine, which has no UAC: a launcher of the test
// takes the consent's place for the decision and the licence in the command line; the system's
// launcher is run on programs that need no consent. The folder that refuses new files comes from
// the test fixture (APPLYLIC_REFUSING_FOLDER, an immutable folder that refuses root as well).

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Base64.h"
#include "Elevation.h"
#include "HelperCommandLines.h"
#include "Raised.h"
#include "SortedNames.h"
#include "TestSupport.h"
#include "UniqueHandle.h"
#include "installer/Errors.h"

namespace {

namespace fs = std::filesystem;
using test_support::RaisedBy;
using test_support::ReadFile;
using test_support::WriteFile;
using windows_tests::LicenceBytes;
using windows_tests::ParseArguments;

std::wstring UserTemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, length);
}

// Records what it was asked to start and, as the helper would, decodes the licence that the
// command line holds.
class RecordingLauncher final : public windowsplatform::ConsentLauncher {
public:
    explicit RecordingLauncher(std::optional<DWORD> status) : status_(status) {}

    std::optional<DWORD> run(const std::wstring& started, const std::wstring& parameters) override {
        ++calls;
        program = started;
        arguments = ParseArguments(parameters);
        if (arguments.size() == 4) {
            bytes = windowsplatform::BytesOfBase64(arguments[3]);
        }
        return status_;
    }

    int calls = 0;
    std::wstring program;
    std::vector<std::wstring> arguments;
    std::optional<std::string> bytes;

private:
    std::optional<DWORD> status_;
};

// A folder that refuses this user new files, or nothing when the fixture could not make one.
std::optional<fs::path> RefusingFolder() {
    const char* folder = std::getenv("APPLYLIC_REFUSING_FOLDER");
    if (folder == nullptr || *folder == '\0') {
        return std::nullopt;
    }
    const fs::path path(folder);
    windowsplatform::UniqueHandle probe(CreateFileW((path / L"probe.tmp").c_str(), GENERIC_WRITE, 0,
                                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                                    nullptr));
    if (probe.valid()) {
        probe.close();
        DeleteFileW((path / L"probe.tmp").c_str());
        return std::nullopt;
    }
    if (GetLastError() != ERROR_ACCESS_DENIED) {
        return std::nullopt;
    }
    return path;
}

// Names in the user's temporary folder: no copy of the licence is made there.
std::vector<std::wstring> TemporaryNames() {
    return test_support::SortedNames<std::wstring>(UserTemporaryFolder());
}

class ElevationTest : public testing::Test {
protected:
    void SetUp() override { WriteFile(source_, licence_); }

    // The licence copied into folder as name, with the helper beside it.
    int copy(const fs::path& folder, RecordingLauncher& launcher,
             const std::wstring& name = L"TALVO.LIC") const {
        return RaisedBy([&] {
                   windowsplatform::CopyFileWithConsent(
                       source_.wstring(), (folder / name).wstring(),
                       {launcher, (folder / L"ApplyLicHelper.exe").wstring()});
               })
            .number;
    }

    test_support::TemporaryFolder root_;
    fs::path source_ = root_.path() / L"mail" / L"talvo site.lic";
    std::string licence_ = LicenceBytes();
};

TEST_F(ElevationTest, AFolderThatRefusesTheUserGetsTheLicenceThroughTheHelpersCommandLine) {
    const std::optional<fs::path> folder = RefusingFolder();
    if (!folder) {
        GTEST_SKIP() << "no folder that refuses new files here";
    }
    const std::vector<std::wstring> before = TemporaryNames();
    RecordingLauncher launcher(0);
    EXPECT_EQ(copy(*folder, launcher), 0);

    ASSERT_EQ(launcher.calls, 1);
    EXPECT_EQ(launcher.program, (*folder / L"ApplyLicHelper.exe").wstring());
    ASSERT_EQ(launcher.arguments.size(), 4U);
    EXPECT_EQ(launcher.arguments[0], L"write-licence");
    EXPECT_EQ(launcher.arguments[1], L"TALVO.LIC");
    EXPECT_EQ(launcher.arguments[2], L"--base64");
    EXPECT_TRUE(launcher.bytes == licence_) << "the command line holds other bytes";
    EXPECT_EQ(TemporaryNames(), before);
}

TEST_F(ElevationTest, RefusedConsentOrAFailedHelperIsPermissionDenied) {
    const std::optional<fs::path> folder = RefusingFolder();
    if (!folder) {
        GTEST_SKIP() << "no folder that refuses new files here";
    }
    for (const std::optional<DWORD> status : {std::optional<DWORD>(), std::optional<DWORD>(3)}) {
        SCOPED_TRACE(status ? "helper failed" : "consent refused");
        RecordingLauncher launcher(status);
        EXPECT_EQ(copy(*folder, launcher), installer::kPermissionDenied);
        EXPECT_EQ(launcher.calls, 1);
        EXPECT_TRUE(launcher.bytes == licence_);
    }
}

// A name that is not a licence's, or a licence too large for the command line, would be refused
// by the helper: the failed copy, and nobody is asked for consent.
TEST_F(ElevationTest, WhatTheHelperWouldRefuseNeverAsksForConsent) {
    const std::optional<fs::path> folder = RefusingFolder();
    if (!folder) {
        GTEST_SKIP() << "no folder that refuses new files here";
    }
    const std::wstring unpairedSurrogate(1, static_cast<wchar_t>(0xD800));
    for (const std::wstring& name : std::vector<std::wstring>{
             L"SOLAN2VIRK.sh", L"TALVO.DLL", L"TALVO.LIC.", L"TALVO.LIC ", L"NOTES.LIC",
             L"TALVO.\u202ECIL.LIC", L"TALVO.\u0085LIC", L"TALVO.LIC:stream",
             L"TALVO." + unpairedSurrogate + L"LIC",
             // Look-alikes that would make the consent prompt read as something else.
             L"TALVO.\u2215..\u2215x.LIC", L"TALVO.\u3164.LIC", L"TALVO.x --size 9 .LIC",
             L"TALVO.\uFF89etc\uFF89x.LIC", L"TALVO.\uA4F8\uA4F8.LIC", L"TALVO.\u00C4RGER.LIC"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        RecordingLauncher launcher(0);
        EXPECT_EQ(copy(*folder, launcher, name), installer::kPermissionDenied);
        EXPECT_EQ(launcher.calls, 0);
    }
    WriteFile(source_, LicenceBytes(windowsplatform::kLargestLicenceWithConsent + 1));
    RecordingLauncher launcher(0);
    EXPECT_EQ(copy(*folder, launcher), installer::kPermissionDenied) << "one byte too large";
    EXPECT_EQ(launcher.calls, 0);
}

TEST_F(ElevationTest, OtherFailuresAreNeverHandedOff) {
    const fs::path writable = root_.path() / L"Tool";
    fs::create_directories(writable);
    WriteFile(writable / L"TALVO.LIC", "earlier licence");
    SetFileAttributesW((writable / L"TALVO.LIC").c_str(), FILE_ATTRIBUTE_READONLY);
    RecordingLauncher launcher(0);
    EXPECT_EQ(copy(writable, launcher), installer::kPermissionDenied) << "read-only licence";
    EXPECT_EQ(ReadFile(writable / L"TALVO.LIC"), "earlier licence");
    SetFileAttributesW((writable / L"TALVO.LIC").c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(copy(root_.path() / L"Missing", launcher), installer::kPathNotFound)
        << "missing folder";

    if (const std::optional<fs::path> folder = RefusingFolder()) {
        // Outside the helper's folder: the helper would write elsewhere.
        EXPECT_EQ(RaisedBy([&] {
                      windowsplatform::CopyFileWithConsent(
                          source_.wstring(), (*folder / L"TALVO.LIC").wstring(),
                          {launcher, (writable / L"ApplyLicHelper.exe").wstring()});
                  }).number,
                  installer::kPermissionDenied)
            << "outside the helper's folder";
        fs::remove(source_);
        EXPECT_EQ(copy(*folder, launcher), installer::kFileNotFound) << "missing source";
    }
    EXPECT_EQ(launcher.calls, 0);
}

} // namespace
