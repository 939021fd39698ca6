// Faults on a real file system: each ends with nothing lost (an earlier licence byte-for-byte
// intact, no temporary file left, no folder created) and the documented exit status.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FaultFolder.h"
#include "FaultPlatform.h"
#include "installer/frmMain.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using installer::Outcome;

constexpr int kStatus(Outcome outcome) {
    return static_cast<int>(outcome);
}

constexpr uid_t kNobody = 65534;

// Runs body in a child process, killed after a deadline, optionally without root's rights.
// Returns the child's exit status, or 128 + the signal that ended it.
int RunInChild(const std::function<int()>& body, bool asNobody = false) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20); // a copy that hangs (a FIFO) is killed instead of hanging the suite
        if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(mail_);
        useLicenceFolder(root_.path() / "zav");
    }

    // The application's folder, which is its licence folder, with an earlier TALVO licence.
    void useLicenceFolder(const fs::path& folder) {
        licenceFolder_ = folder;
        fs::create_directories(folder);
        WriteFile(folder / "TALVO.LIC", earlier_);
    }

    fs::path source(const std::string& name, std::size_t size = 300000, char seed = 's') {
        const fs::path path = mail_ / name;
        WriteFile(path, Pattern(size, seed));
        return path;
    }

    int install(const fs::path& chosen, std::function<void()> afterDialog = {}) {
        FaultPlatform platform(licenceFolder_, chosen);
        platform.afterDialog = std::move(afterDialog);
        const int status = installer::RunApplication(platform);
        messages_ = platform.messages;
        return status;
    }

    void expectNothingLost(const std::set<std::string>& treeBefore) {
        EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
        EXPECT_EQ(Tree(root_.path()), treeBefore) << "a temporary file or folder was left";
        EXPECT_TRUE(messages_.empty()) << "a failed copy ends silently";
    }

    FaultFolder root_;
    fs::path mail_ = root_.path() / "mail";
    fs::path licenceFolder_;
    std::string earlier_ = Pattern(10000, 'e');
    std::vector<std::u16string> messages_;
};

TEST_F(FaultTest, FullFileSystemKeepsTheEarlierLicence) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    if (!root_.mountTmpfs("full", "size=256k")) {
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    }
    useLicenceFolder(root_.path() / "full");
    const fs::path chosen = source("talvo.lic", 1024 * 1024);
    const auto before = Tree(root_.path());

    EXPECT_EQ(install(chosen), kStatus(Outcome::Failed));
    expectNothingLost(before);
}

TEST_F(FaultTest, ReadOnlyDestinationKeepsTheEarlierLicence) {
    if (::geteuid() == 0) {
        // Root writes through any permission bits: only a read-only file system stops it.
        if (!root_.mountTmpfs("readonly", "size=1m")) {
            GTEST_SKIP() << "mounting a tmpfs is not allowed here";
        }
        useLicenceFolder(root_.path() / "readonly");
        ASSERT_TRUE(root_.remountReadOnly());
    } else {
        fs::permissions(licenceFolder_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const fs::path chosen = source("talvo.lic");
    const auto before = Tree(root_.path());

    EXPECT_EQ(install(chosen), kStatus(Outcome::Failed));
    expectNothingLost(before);
    if (::geteuid() != 0) {
        fs::permissions(licenceFolder_, fs::perms::owner_all);
    }
}

TEST_F(FaultTest, SourceThatVanishesAfterTheDialogFailsSilently) {
    const fs::path chosen = source("talvo.lic");
    auto after = Tree(root_.path());
    after.erase("mail/talvo.lic");

    EXPECT_EQ(install(chosen, [&] { fs::remove(chosen); }), kStatus(Outcome::Failed));
    expectNothingLost(after);
}

TEST_F(FaultTest, SourceThatBecomesUnreadableFailsSilently) {
    const fs::path chosen = source("talvo.lic");
    const auto before = Tree(root_.path());
    int status = 0;
    if (::geteuid() == 0) {
        // Root reads any file: run the installation as nobody, with the folders open to it.
        fs::permissions(root_.path(), fs::perms::all);
        fs::permissions(licenceFolder_, fs::perms::all);
        fs::permissions(mail_, fs::perms::all);
        fs::permissions(chosen, fs::perms::none);
        status = RunInChild([&] { return install(chosen); }, true);
    } else {
        status = install(chosen, [&] { fs::permissions(chosen, fs::perms::none); });
    }
    EXPECT_EQ(status, kStatus(Outcome::Failed));
    EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
    EXPECT_EQ(Tree(root_.path()), before);
}

TEST_F(FaultTest, SourceThatIsNoRegularFileIsRefusedWithoutHanging) {
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"fifo", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const auto& sourceCase : cases) {
        SCOPED_TRACE(sourceCase.kind);
        const fs::path chosen = mail_ / (std::string(sourceCase.kind) + "-talvo.lic");
        sourceCase.make(chosen);
        const auto before = Tree(root_.path());

        EXPECT_EQ(RunInChild([&] { return install(chosen); }), kStatus(Outcome::Failed));
        EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
        EXPECT_EQ(Tree(root_.path()), before);
    }
}

TEST_F(FaultTest, SymbolicLinkIsCopiedAsTheFileItPointsTo) {
    const fs::path elsewhere = root_.path() / "elsewhere";
    fs::create_directory(elsewhere);
    const std::string licence = Pattern(5000, 'l');
    WriteFile(elsewhere / "real.lic", licence);
    fs::create_symlink(elsewhere / "real.lic", mail_ / "talvo.lic");

    EXPECT_EQ(install(mail_ / "talvo.lic"), kStatus(Outcome::Installed));
    EXPECT_FALSE(fs::is_symlink(licenceFolder_ / "TALVO.LIC"));
    EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), licence);
    EXPECT_EQ(ReadFile(elsewhere / "real.lic"), licence);
}

TEST_F(FaultTest, PickingTheInstalledLicenceItselfLosesNothing) {
    const auto before = Tree(root_.path());

    EXPECT_EQ(install(licenceFolder_ / "TALVO.LIC"), kStatus(Outcome::Installed));
    EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
    EXPECT_EQ(Tree(root_.path()), before);
}

TEST_F(FaultTest, SimultaneousInstallationsLeaveOneCompleteLicence) {
    const std::string first = Pattern(4 * 1024 * 1024, 'a');
    const std::string second = Pattern(4 * 1024 * 1024, 'b');
    WriteFile(mail_ / "talvo-first.lic", first);
    WriteFile(mail_ / "talvo-second.lic", second);

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Both start copying when the gate opens.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t children[2];
        const fs::path chosen[2] = {mail_ / "talvo-first.lic", mail_ / "talvo-second.lic"};
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            if (children[i] == 0) {
                ::close(gate[1]);
                char ignored;
                (void)!::read(gate[0], &ignored, 1);
                ::_exit(install(chosen[i]));
            }
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kStatus(Outcome::Installed));
        }
        const std::string installed = ReadFile(licenceFolder_ / "TALVO.LIC");
        EXPECT_TRUE(installed == first || installed == second) << "a mixture of both licences";
        EXPECT_EQ(Tree(licenceFolder_), std::set<std::string>{"TALVO.LIC"});
    }
}

} // namespace
} // namespace faults
