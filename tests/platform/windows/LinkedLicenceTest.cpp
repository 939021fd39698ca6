// Names in the licence folder that are not licence files: a symbolic link to a file of the test's
// own outside the folder, with a licence's bytes, a FIFO and a sparse file of 4 GiB, all made
// from Linux (Wine makes none of them) under licence names. The listing, the removal and the
// comparison with a chosen file never follow the link, never wait on the FIFO and never read the
// large file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Checksum.h"
#include "CommandLineSystem.h"
#include "Files.h"
#include "InstalledLicences.h"
#include "NativePath.h"
#include "OnLinux.h"
#include "Raised.h"
#include "TestSupport.h"
#include "installer/ByteSource.h"
#include "installer/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using on_linux::FromLinux;
using on_linux::RunOnLinux;

constexpr const char* kLicence = "the licence";
constexpr std::uint64_t kFourGibibytes = std::uint64_t{4} * 1024 * 1024 * 1024;
// Reading 4 GiB takes many seconds even from a sparse file; a look at its size takes none.
constexpr ULONGLONG kUnreadMilliseconds = 5000;

// Under /tmp: "licences", the licence folder, with TALVO.LIC (a licence), VELDORAN.LIC (a link to
// outside/secret.lic, which holds the same bytes), SOLAN2VIRK.LIC (a FIFO) and TALVO.OLD.LIC (a
// sparse file of 4 GiB); and source.lic, a chosen file with the same bytes.
class LinkedLicenceTest : public testing::Test {
protected:
    void SetUp() override {
        if (!on_linux::HasShell()) {
            GTEST_SKIP() << "no Linux side to make links and FIFOs from";
        }
        test_support::WriteFile(windows_ / "licences" / "TALVO.LIC", kLicence);
        test_support::WriteFile(windows_ / "outside" / "secret.lic", kLicence);
        test_support::WriteFile(windows_ / "source.lic", kLicence);
        ASSERT_TRUE(RunOnLinux("cd '" + linux_ + "/licences' && ln -s ../outside/secret.lic " +
                                   "VELDORAN.LIC && mkfifo SOLAN2VIRK.LIC && truncate -s 4G " +
                                   "TALVO.OLD.LIC && touch ../set-up",
                               windows_ / "set-up"));
    }
    void TearDown() override {
        if (fs::exists(windows_)) {
            RunOnLinux("rm -rf '" + linux_ + "' && touch '" + linux_ + ".gone'",
                       FromLinux(linux_ + ".gone"));
            fs::remove(FromLinux(linux_ + ".gone"));
        }
    }

    // What the Linux side sees at a name in the folder: "link", "fifo", "file" or "gone".
    std::string kindOnLinux(const std::string& name) const {
        const std::string path = linux_ + "/licences/" + name;
        const fs::path answer = windows_ / ("kind-of-" + name);
        const bool ran = RunOnLinux("if [ -L '" + path + "' ]; then k=link; elif [ -p '" + path +
                                        "' ]; then k=fifo; elif [ -f '" + path +
                                        "' ]; then k=file; else k=gone; fi; printf $k > '" +
                                        linux_ + "/kind-of-" + name + "'",
                                    answer);
        return ran ? test_support::ReadFile(answer) : "no answer";
    }

    std::u16string licence(const std::string& name) const {
        return windowsplatform::FromWide((windows_ / "licences" / name).wstring());
    }

    const std::string linux_ =
        "/tmp/applylic-linked-licence-" + std::to_string(GetCurrentProcessId());
    const fs::path windows_ = FromLinux(linux_);
};

TEST_F(LinkedLicenceTest, TheListingLeavesOutTheLinkAndTheFifoAndDoesNotReadTheLargeFile) {
    const ULONGLONG start = GetTickCount64();
    const std::vector<installer::InstalledFile> listed = windowsplatform::InstalledLicences(
        windowsplatform::FromWide((windows_ / "licences").wstring() + L"\\"),
        [](const std::u16string&) { return true; });
    EXPECT_LT(GetTickCount64() - start, kUnreadMilliseconds);

    ASSERT_EQ(listed.size(), 2U);
    const installer::InstalledFile& licence =
        listed[0].name == u"TALVO.LIC" ? listed[0] : listed[1];
    const installer::InstalledFile& large = listed[0].name == u"TALVO.LIC" ? listed[1] : listed[0];
    EXPECT_EQ(licence.name, u"TALVO.LIC");
    EXPECT_EQ(licence.size, 11U);
    EXPECT_EQ(licence.sha256, windowsplatform::Sha256Of(installer::BytesOf(kLicence)));
    EXPECT_FALSE(licence.unread);

    EXPECT_EQ(large.name, u"TALVO.OLD.LIC");
    EXPECT_EQ(large.size, kFourGibibytes);
    EXPECT_FALSE(large.sha256);
    ASSERT_TRUE(large.unread);
    EXPECT_EQ(test_support::Examined<installer::TooLarge>(
                  test_support::RaisedBy([&large] { std::rethrow_exception(large.unread); }),
                  [](const installer::TooLarge& tooLarge) {
                      return std::optional<std::uint64_t>(tooLarge.size());
                  }),
              kFourGibibytes)
        << "the large file is unread for another reason than its size";
}

// Wine opens the file that a link leads to even when it is asked for the link itself: the
// removal refuses it, and neither the link nor its target is touched (on Windows the link itself
// goes, as on Linux). A FIFO is refused as what it is and stays.
TEST_F(LinkedLicenceTest, RemovingTheLinkOrTheFifoNeverTouchesAnotherFile) {
    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "dry run" : "removal");
        EXPECT_THROW(windowsplatform::RemoveInstalledLicence(licence("VELDORAN.LIC"), dryRun),
                     installer::Redirected);
        EXPECT_EQ(test_support::ReadFile(windows_ / "outside" / "secret.lic"), kLicence);
        EXPECT_EQ(kindOnLinux("VELDORAN.LIC"), "link");
        EXPECT_EQ(test_support::Examined<installer::NotRegularFile>(
                      test_support::RaisedBy([&] {
                          windowsplatform::RemoveInstalledLicence(licence("SOLAN2VIRK.LIC"),
                                                                  dryRun);
                      }),
                      [](const installer::NotRegularFile& refused) {
                          return std::optional<installer::FileKind>(refused.kind());
                      }),
                  installer::FileKind::Fifo)
            << "the FIFO was taken for a licence";
        EXPECT_EQ(kindOnLinux("SOLAN2VIRK.LIC"), "fifo");
    }
    // The licence beside them goes as before.
    EXPECT_TRUE(windowsplatform::RemoveInstalledLicence(licence("TALVO.LIC"), false));
    EXPECT_EQ(kindOnLinux("TALVO.LIC"), "gone");
}

// The link leads to a file with the chosen file's bytes: still not the same, so an install
// replaces the link rather than reporting it unchanged.
TEST_F(LinkedLicenceTest, TheComparisonNeverFollowsTheLinkNorWaitsOnTheFifo) {
    const windowsplatform::SourceFile source((windows_ / "source.lic").wstring());
    EXPECT_TRUE(source.holdsSameBytesAs((windows_ / "licences" / "TALVO.LIC").wstring()));
    EXPECT_FALSE(source.holdsSameBytesAs((windows_ / "licences" / "VELDORAN.LIC").wstring()));
    EXPECT_FALSE(source.holdsSameBytesAs((windows_ / "licences" / "SOLAN2VIRK.LIC").wstring()));
    EXPECT_EQ(kindOnLinux("VELDORAN.LIC"), "link");
}

} // namespace
