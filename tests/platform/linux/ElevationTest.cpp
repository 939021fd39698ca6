// The hand-off to the privileged helper, with /bin/sh in pkexec's place: it "consents" and runs
// a helper script of the test, which records its arguments and the bytes on its standard input.
// Every copy runs in a child process as an ordinary user (nobody when the tests run as root), for
// whom a folder of mode 0555 refuses new files.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "Elevation.h"
#include "Files.h"
#include "Raised.h"
#include "SortedNames.h"
#include "TestSupport.h"
#include "installer/BoundedCopy.h"
#include "installer/Errors.h"

namespace linuxplatform {
namespace {

namespace fs = std::filesystem;
using test_support::RaisedBy;
using test_support::ReadFile;
using test_support::WriteFile;

constexpr mode_t kRefusing = 0555;
constexpr mode_t kOpen = 0777;

// Runs call in a child process as an ordinary user; the run-time error number it raised (0 for
// none), or 128 + the signal that ended the child (a SIGPIPE must not).
int ErrorNumberAsUser(const std::function<void()>& call) {
    return test_support::RunInChild([&call] { return RaisedBy(call).number; }, true);
}

// Binary content with every byte value, larger than a pipe's buffer and than one read chunk.
std::string LicenceBytes(std::size_t size = 300000) {
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 7 + index / 251) % 256);
    }
    return bytes;
}

void SetMode(const fs::path& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::vector<std::string> Names(const fs::path& folder) {
    return test_support::SortedNames(folder);
}

class ElevationTest : public testing::Test {
protected:
    void SetUp() override {
        SetMode(root_.path(), 0755);
        fs::create_directory(record_);
        SetMode(record_, kOpen);
        fs::create_directory(mail_);
        SetMode(mail_, 0755);
        source_ = mail_ / "talvo.lic";
        WriteFile(source_, licence_);
        SetMode(source_, 0644);
    }
    void TearDown() override {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }

    // The program's folder, which is the licence folder and holds the helper script; made
    // refusing with mode at the end.
    void makeFolder(mode_t mode, const std::string& helperScript = "cat > \"$RECORD/bytes\"") {
        fs::create_directories(folder_);
        writeHelper(helperScript);
        SetMode(folder_, mode);
    }

    void writeHelper(const std::string& body) {
        const fs::path script = folder_ / "applylic-helper";
        WriteFile(script, "RECORD='" + record_.string() + "'\n" +
                              "printf '%s\\n' \"$@\" > \"$RECORD/arguments\"\n" + body + "\n");
        SetMode(script, 0755);
    }

    // A small tmpfs as the program's folder (root only).
    bool mountFolder(const std::string& options) {
        fs::create_directories(folder_);
        mounted_ = ::mount("applylic-elevation", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted_;
    }

    PrivilegedHelper helper(const std::string& consent = "/bin/sh") const {
        return {consent, (folder_ / "applylic-helper").string()};
    }

    int copy(const PrivilegedHelper& privileged) const {
        return ErrorNumberAsUser(
            [&] { CopyFileWithConsent(source_.string(), destination_.string(), privileged); });
    }
    int copy() const { return copy(helper()); }

    // Removes the program's folder, refusing or not, and the helper's record, for the next case.
    void removeFolder() {
        if (fs::exists(folder_)) {
            SetMode(folder_, 0755);
            fs::remove_all(folder_);
        }
        fs::remove(record_ / "arguments");
        fs::remove(record_ / "bytes");
    }

    bool handedOff() const { return fs::exists(record_ / "arguments"); }
    std::string arguments() const { return ReadFile(record_ / "arguments"); }

    test_support::TemporaryFolder root_;
    fs::path record_ = root_.path() / "record";
    fs::path mail_ = root_.path() / "mail";
    fs::path folder_ = root_.path() / "zav";
    fs::path destination_ = folder_ / "TALVO.LIC";
    fs::path source_;
    std::string licence_ = LicenceBytes();
    bool mounted_ = false;
};

TEST_F(ElevationTest, AFolderNotTheUsersHandsTheLicenceBytesToTheHelper) {
    makeFolder(kRefusing);
    EXPECT_EQ(copy(), 0);
    EXPECT_EQ(arguments(), "write-licence\nTALVO.LIC\n--size\n300000\n");
    EXPECT_TRUE(ReadFile(record_ / "bytes") == licence_) << "the helper got other bytes";
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"applylic-helper"});
}

TEST_F(ElevationTest, ALicenceFileNotTheUsersIsHandedOffToo) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "needs a file of another owner";
    }
    makeFolder(kOpen);
    WriteFile(destination_, "earlier licence");
    SetMode(destination_, 0644);
    EXPECT_EQ(copy(), 0);
    EXPECT_TRUE(ReadFile(record_ / "bytes") == licence_);
    EXPECT_EQ(ReadFile(destination_), "earlier licence");
}

// Consent refused (pkexec's 127, before a byte is read: the licence is larger than the pipe, so
// the program's writes fail), a helper that refused the licence, no pkexec at all: the copy's
// own "Permission denied", and no SIGPIPE ends the program.
TEST_F(ElevationTest, ARefusedOrFailedHandOffIsPermissionDenied) {
    struct Case {
        const char* name;
        std::string helperScript;
        std::string consent;
    };
    for (const Case& test : {Case{"consent refused", "exit 127", "/bin/sh"},
                             Case{"helper failed", "cat > /dev/null; exit 3", "/bin/sh"},
                             Case{"no consent program", "exit 0", "/nonexistent/pkexec"}}) {
        SCOPED_TRACE(test.name);
        removeFolder();
        makeFolder(kRefusing, test.helperScript);
        EXPECT_EQ(copy(helper(test.consent)), installer::kPermissionDenied);
        EXPECT_EQ(Names(folder_), std::vector<std::string>{"applylic-helper"});
    }
}

// Refusals that no administrator's consent would change, and failures of the user's own side:
// never handed off.
TEST_F(ElevationTest, OtherFailuresAreNeverHandedOff) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int number;
    };
    const std::vector<Case> cases{
        {"read-only licence",
         [&] {
             makeFolder(kOpen);
             WriteFile(destination_, "earlier licence");
             SetMode(destination_, 0444);
         },
         installer::kPermissionDenied},
        {"source the user cannot read",
         [&] {
             makeFolder(kRefusing);
             SetMode(source_, 0600);
             if (!test_support::IsRoot()) {
                 SetMode(source_, 0);
             }
         },
         installer::kPermissionDenied},
        {"missing source",
         [&] {
             makeFolder(kRefusing);
             fs::remove(source_);
         },
         installer::kFileNotFound},
        {"folder as source",
         [&] {
             makeFolder(kRefusing);
             fs::remove(source_);
             fs::create_directory(source_);
         },
         installer::kPathFileAccessError},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        removeFolder();
        fs::remove_all(source_);
        WriteFile(source_, licence_);
        SetMode(source_, 0644);
        test.arrange();
        EXPECT_EQ(copy(), test.number);
        EXPECT_FALSE(handedOff());
    }
}

TEST_F(ElevationTest, ADestinationOutsideTheHelpersFolderIsNeverHandedOff) {
    makeFolder(kRefusing);
    fs::create_directory(root_.path() / "other");
    SetMode(root_.path() / "other", kRefusing);
    destination_ = root_.path() / "other" / "TALVO.LIC";
    EXPECT_EQ(copy(), installer::kPermissionDenied);
    EXPECT_FALSE(handedOff());
}

// The window program installs whatever it recognises where it may write; with consent only a
// licence's name: anything else ends as the refused copy, and nobody is asked.
TEST_F(ElevationTest, ANameThatIsNoLicencesIsNeverHandedOff) {
    makeFolder(kRefusing);
    for (const char* name :
         {"TALVO.", "SOLAN2VIRK.SH", "TALVO.DLL", "TALVO.LIC.OLD", "TALVO.\342\200\256CIL.LIC",
          "TALVO.\xFF.LIC", "TALVO.\xE2\x88\x95..\xE2\x88\x95x.LIC", "TALVO.2 FINAL.LIC",
          "TALVO.\357\276\211etc\357\276\211x.LIC", "SOLAN2VIRK.\xC3\x84RGER.LIC"}) {
        SCOPED_TRACE(name);
        destination_ = folder_ / name;
        EXPECT_EQ(copy(), installer::kPermissionDenied);
        EXPECT_FALSE(handedOff());
    }
    destination_ = folder_ / "TALVO.OLD.LIC";
    EXPECT_EQ(copy(), 0);
    EXPECT_EQ(arguments(), "write-licence\nTALVO.OLD.LIC\n--size\n300000\n");
}

// The helper takes at most kLargestLicence bytes: a larger licence is refused before anybody is
// asked, and one of exactly that size is handed off.
TEST_F(ElevationTest, ALicenceLargerThanTheHelperTakesIsNeverHandedOff) {
    makeFolder(kRefusing, "cat > /dev/null");
    ASSERT_EQ(::truncate(source_.c_str(), static_cast<off_t>(installer::kLargestLicence + 1)), 0);
    EXPECT_EQ(copy(), installer::kPermissionDenied);
    EXPECT_FALSE(handedOff());
    ASSERT_EQ(::truncate(source_.c_str(), static_cast<off_t>(installer::kLargestLicence)), 0);
    EXPECT_EQ(copy(), 0);
    EXPECT_TRUE(handedOff());
}

TEST_F(ElevationTest, AReadOnlyFileSystemIsNeverHandedOff) {
    if (!test_support::IsRoot() || !mountFolder("size=1m")) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    writeHelper("cat > \"$RECORD/bytes\"");
    ASSERT_EQ(
        ::mount("applylic-elevation", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"),
        0);
    // installer::ReadOnlyFileSystem: refused as a write-protected disk is, and no consent helps.
    EXPECT_EQ(copy(), installer::kPermissionDenied);
    EXPECT_FALSE(handedOff());
}

TEST_F(ElevationTest, AFullDiskIsNeverHandedOff) {
    if (!test_support::IsRoot() || !mountFolder("size=64k,mode=0777")) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    writeHelper("cat > \"$RECORD/bytes\"");
    EXPECT_EQ(copy(), installer::kDiskFull);
    EXPECT_FALSE(handedOff());
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"applylic-helper"});
}

// The size announced is the size at opening: a licence that grows on the way reaches the helper
// short, so that the helper refuses it, and the hand-off fails.
TEST_F(ElevationTest, ALicenceThatGrowsOnTheWayReachesTheHelperShort) {
    makeFolder(kRefusing);
    const SourceFile licence(source_.string());
    WriteFile(source_, licence_ + "more");
    EXPECT_FALSE(WriteThroughHelper(helper(), "TALVO.LIC", licence));
    EXPECT_EQ(arguments(), "write-licence\nTALVO.LIC\n--size\n300000\n");
    EXPECT_LT(ReadFile(record_ / "bytes").size(), licence_.size());
}

} // namespace
} // namespace linuxplatform
