// Faults on a real file system: each ends with nothing lost (an earlier licence byte-for-byte
// intact, no temporary file left, no folder created) and the documented exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "FaultFolder.h"
#include "FaultPlatform.h"
#include "FileDescriptor.h"
#include "ReadGate.h"
#include "installer/frmMain.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using installer::Outcome;
using linuxplatform::FileDescriptor;

// Lets an Outcome be compared with the int that install returns and with a child's exit status.
constexpr int kStatus(Outcome outcome) {
    return static_cast<int>(outcome);
}

using test_support::kNobody;
using test_support::RunInChild;

// Each test starts with an empty mail folder for sources and a licence folder that holds an
// earlier licence. The usual course is to create the source, take Tree, run install and compare,
// so that any file added or lost in between shows.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(mail_);
        useLicenceFolder(root_.path() / "zav");
    }

    // The application's folder, which is its licence folder, with an earlier TALVO licence.
    void useLicenceFolder(const fs::path& folder) {
        // Also called by tests that move the licence folder onto a tmpfs; the later checks then
        // look at the new folder, where the earlier licence is written afresh.
        licenceFolder_ = folder;
        fs::create_directories(folder);
        WriteFile(folder / "TALVO.LIC", earlier_);
    }

    fs::path source(const std::string& name, std::size_t size = 300000, char seed = 's') {
        fs::path path = mail_ / name;
        WriteFile(path, Pattern(size, seed));
        return path;
    }

    // Runs the whole application in the calling process. When it is called inside RunInChild,
    // messages_ is set in the child's memory only, so such tests compare the licence and the tree
    // themselves instead of calling expectNothingLost.
    int install(const fs::path& chosen, std::function<void()> afterDialog = {}) {
        FaultPlatform platform(licenceFolder_, chosen);
        platform.afterDialog = std::move(afterDialog);
        const int status = installer::RunApplication(platform);
        messages_ = platform.messages;
        return status;
    }

    // treeBefore must be taken after the source and the earlier licence were written, or they
    // would count as leftovers.
    void expectNothingLost(const std::set<std::string>& treeBefore) {
        // Compared whole, without printing kilobytes of bytes.
        EXPECT_TRUE(ReadFile(licenceFolder_ / "TALVO.LIC") == earlier_)
            << "the earlier licence changed";
        EXPECT_EQ(Tree(root_.path()), treeBefore) << "a temporary file or folder was left";
        EXPECT_TRUE(messages_.empty()) << "a failed copy ends silently";
    }

    // Declared before mail_, whose initializer uses its path, and so destroyed after the other
    // members.
    FaultFolder root_;
    fs::path mail_ = root_.path() / "mail";
    fs::path licenceFolder_;
    std::string earlier_ = Pattern(10000, 'e');
    std::vector<std::u16string> messages_;
};

TEST_F(FaultTest, FullFileSystemKeepsTheEarlierLicence) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    if (!root_.mountTmpfs("full", "size=256k")) {
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    }
    useLicenceFolder(root_.path() / "full");
    const fs::path chosen = source("talvo.lic", std::size_t{1024} * 1024);
    const auto before = Tree(root_.path());

    EXPECT_EQ(install(chosen), kStatus(Outcome::Failed));
    expectNothingLost(before);
}

TEST_F(FaultTest, ReadOnlyDestinationKeepsTheEarlierLicence) {
    if (test_support::IsRoot()) {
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
    if (!test_support::IsRoot()) {
        fs::permissions(licenceFolder_, fs::perms::owner_all);
    }
}

TEST_F(FaultTest, SourceThatVanishesAfterTheDialogFailsSilently) {
    const fs::path chosen = source("talvo.lic");
    // The hook deletes the source itself, so the expected tree is today's without that one entry;
    // Tree names entries relative to the root.
    auto after = Tree(root_.path());
    after.erase("mail/talvo.lic");

    EXPECT_EQ(install(chosen, [&] { fs::remove(chosen); }), kStatus(Outcome::Failed));
    expectNothingLost(after);
}

TEST_F(FaultTest, SourceThatBecomesUnreadableFailsSilently) {
    const fs::path chosen = source("talvo.lic");
    const auto before = Tree(root_.path());
    int status = 0;
    if (test_support::IsRoot()) {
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

// What opening a source that is no regular file would have done, if anything: a FIFO's writer
// that waits in open() is woken, a terminal's other side sees it hang up when it is closed again.
// Each check says what was disturbed, or nothing.
using SideEffectCheck = std::function<std::string()>;

// A process that opens the FIFO for writing and waits there until a reader opens it.
class WaitingWriter {
public:
    // The child blocks in open until somebody opens the FIFO for reading. If that happens it stays
    // in pause, so its state in /proc no longer shows openat, and it lives until the destructor
    // kills and reaps it.
    explicit WaitingWriter(const fs::path& fifo) : pid_(::fork()) {
        if (pid_ == 0) {
            [[maybe_unused]] const int opened = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            for (;;) {
                ::pause();
            }
        }
    }
    // A copy would kill and reap the same process a second time.
    WaitingWriter(const WaitingWriter&) = delete;
    WaitingWriter& operator=(const WaitingWriter&) = delete;
    ~WaitingWriter() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    // The system call the writer waits in, from /proc: "running" while it runs (or has been
    // woken), otherwise the call's number first.
    std::string waitingIn() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
        std::string call;
        file >> call;
        return call;
    }

    // The C library's open makes the openat call, so its number is the one to look for (257 on
    // x86-64). "running" never equals a number.
    bool waitsInOpen() const { return waitingIn() == std::to_string(SYS_openat); }

private:
    pid_t pid_;
};

// Polls every 5 ms for up to about 10 seconds. The condition is tested before the clock, so it is
// tried at least once.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(FaultTest, SourceThatIsNoRegularFileIsRefusedWithoutBeingOpened) {
    // These live outside the cases because the side-effect checks refer to them after make has
    // returned: the writer, the terminal's master side and the socket must all still exist while
    // install runs.
    std::unique_ptr<WaitingWriter> writer;
    FileDescriptor terminal;
    FileDescriptor listening;
    const struct {
        const char* kind;
        std::function<SideEffectCheck(const fs::path&)> make;
    } cases[] = {
        {"folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             return SideEffectCheck{};
         }},
        {"fifo-with-a-writer-that-never-writes",
         [&](const fs::path& path) {
             EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
             writer = std::make_unique<WaitingWriter>(path);
             EXPECT_TRUE(WaitUntil([&] { return writer->waitsInOpen(); }));
             // Runs after the installation: a reader opening the FIFO, even briefly, would have
             // released the writer from open.
             return SideEffectCheck([&] {
                 return writer->waitsInOpen() ? std::string()
                                              : "the writer was woken: " + writer->waitingIn();
             });
         }},
        {"terminal",
         [&](const fs::path& path) {
             // O_NONBLOCK makes the read in the check return at once with EAGAIN while nothing has
             // happened, where it would otherwise wait for input.
             terminal = FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK));
             EXPECT_TRUE(terminal.valid() && ::grantpt(terminal.get()) == 0 &&
                         ::unlockpt(terminal.get()) == 0);
             // The link leads to the terminal's other side, so the installer meets a terminal
             // under a name like any licence's.
             fs::create_symlink(::ptsname(terminal.get()), path);
             return SideEffectCheck([&]() -> std::string {
                 // Once its other side was opened and closed, the master reads end of input.
                 char byte = 0;
                 return ::read(terminal.get(), &byte, 1) < 0 && errno == EAGAIN
                            ? ""
                            : "the terminal was opened";
             });
         }},
        {"device",
         [](const fs::path& path) {
             // /dev/zero never reports an end of file, so copying until the end would not finish.
             fs::create_symlink("/dev/zero", path);
             return SideEffectCheck{};
         }},
        {"socket",
         [&](const fs::path& path) {
             listening = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Copies one byte less than the array holds; the zero-initialised address keeps the
             // terminating null.
             path.string().copy(address.sun_path, sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(listening.get(), reinterpret_cast<const sockaddr*>(&address),
                              sizeof address),
                       0);
             return SideEffectCheck{};
         }},
    };
    for (const auto& sourceCase : cases) {
        SCOPED_TRACE(sourceCase.kind);
        const fs::path chosen = mail_ / (std::string(sourceCase.kind) + "-talvo.lic");
        // Made before the tree is taken, so that the special file itself belongs to the expected
        // entries.
        const SideEffectCheck disturbed = sourceCase.make(chosen);
        const auto before = Tree(root_.path());

        EXPECT_EQ(RunInChild([&] { return install(chosen); }), kStatus(Outcome::Failed));
        // An empty function means that this kind has no side effect to look for; calling it would
        // throw.
        if (disturbed) {
            EXPECT_EQ(disturbed(), "");
        }
        EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
        EXPECT_EQ(Tree(root_.path()), before);
    }
}

// A licence still being written while it is copied: the copy fails, the earlier licence stays.
TEST_F(FaultTest, SourceThatChangesDuringTheCopyIsNotInstalled) {
    if (!ReadGate::Available()) {
        GTEST_SKIP() << "holding reads at an exact point needs root and fanotify";
    }
    constexpr std::size_t kSize = 300000; // several chunks of the copy
    // The three changes leave 150000, 370000 and again 300000 bytes. The last keeps the size, so a
    // comparison of sizes alone would miss it.
    const struct {
        const char* change;
        std::function<void(const fs::path&)> apply;
    } cases[] = {
        {"cut short", [](const fs::path& path) { fs::resize_file(path, kSize / 2); }},
        {"grows",
         [](const fs::path& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << Pattern(70000, 'g');
         }},
        {"rewritten in place",
         [](const fs::path& path) {
             // Opening for both input and output keeps the file and its length; an ofstream with
             // its default mode would empty it first.
             std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
                 << Pattern(kSize, 'r');
         }},
    };
    for (const auto& changeCase : cases) {
        SCOPED_TRACE(changeCase.change);
        const fs::path chosen = source("talvo.lic", kSize);
        // An older time of change, so that a change shows whatever the clock's resolution.
        const timespec older[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, chosen.c_str(), older, 0), 0);
        const auto before = Tree(root_.path());
        int status = 0;
        {
            // The change comes after the first chunk was copied.
            const ReadGate gate(chosen, [&](int readNumber, pid_t) {
                if (readNumber == 2) {
                    changeCase.apply(chosen);
                }
            });
            status = install(chosen);
            // Shows that the second read took place: with fewer reads the change would never have
            // been applied and the case would test nothing.
            EXPECT_GE(gate.reads(), 2);
        }
        EXPECT_EQ(status, kStatus(Outcome::Failed));
        expectNothingLost(before);
    }
}

// Ctrl+C, a logout or a kill during the copy: the signal acts once the licence is installed, and
// no temporary file is left. A signal that the program ignores stays ignored.
TEST_F(FaultTest, SignalDuringTheCopyActsOnceTheLicenceIsInPlace) {
    if (!ReadGate::Available()) {
        GTEST_SKIP() << "holding reads at an exact point needs root and fanotify";
    }
    // A child ended by a signal is expected as 128 plus the signal's number, as shells report it:
    // SIGTERM, 15, gives 143. Where the signal is ignored, the normal status of an installation
    // must come back.
    const struct {
        int signalNumber;
        bool ignored;
        int status;
    } cases[] = {
        {SIGTERM, false, 128 + SIGTERM},
        {SIGINT, false, 128 + SIGINT},
        {SIGHUP, false, 128 + SIGHUP},
        {SIGHUP, true, kStatus(Outcome::Installed)},
    };
    const fs::path chosen = source("talvo.lic", std::size_t{1024} * 1024);
    const std::string licence = ReadFile(chosen);
    for (const auto& signalCase : cases) {
        SCOPED_TRACE(::strsignal(signalCase.signalNumber) +
                     std::string(signalCase.ignored ? " (ignored)" : ""));
        // Each case replaces the licence, so the earlier one is put back; otherwise the result of
        // the case before would already satisfy the comparison below.
        WriteFile(licenceFolder_ / "TALVO.LIC", earlier_);
        const auto before = Tree(root_.path());
        int status = 0;
        {
            // The signal comes while the copying process waits for its second read.
            const ReadGate gate(chosen, [&](int readNumber, pid_t reader) {
                // The signal goes to the process whose read is being held, which is the child and
                // not the test itself.
                if (readNumber == 2) {
                    ::kill(reader, signalCase.signalNumber);
                }
            });
            status = RunInChild([&] {
                if (signalCase.ignored) {
                    // Set in the child only, so the test process and the later cases keep their
                    // own handling of the signal.
                    std::signal(signalCase.signalNumber, SIG_IGN);
                }
                return install(chosen);
            });
        }
        EXPECT_EQ(status, signalCase.status);
        EXPECT_TRUE(ReadFile(licenceFolder_ / "TALVO.LIC") == licence)
            << "not the whole new licence";
        EXPECT_EQ(Tree(root_.path()), before) << "a temporary file was left";
    }
}

// Without /proc (a bare chroot) the source is opened again by its path, and checked to be the
// same regular file.
TEST_F(FaultTest, InstallsWithoutProc) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "hiding /proc in a mount namespace of its own needs root";
    }
    const fs::path chosen = source("talvo.lic");
    const int status = RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0 || fs::exists("/proc/self")) {
            return 99;
        }
        return install(chosen);
    });
    if (status == 99) {
        GTEST_SKIP() << "cannot hide /proc here";
    }
    EXPECT_EQ(status, kStatus(Outcome::Installed));
    EXPECT_TRUE(ReadFile(licenceFolder_ / "TALVO.LIC") == ReadFile(chosen));
}

// The installed licence must be a file with the target's bytes, not a link, and the target itself
// must stay as it was.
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

// Source and destination are the same file here: a copy that emptied the destination before
// reading would destroy the only licence.
TEST_F(FaultTest, PickingTheInstalledLicenceItselfLosesNothing) {
    const auto before = Tree(root_.path());

    EXPECT_EQ(install(licenceFolder_ / "TALVO.LIC"), kStatus(Outcome::Installed));
    EXPECT_EQ(ReadFile(licenceFolder_ / "TALVO.LIC"), earlier_);
    EXPECT_EQ(Tree(root_.path()), before);
}

TEST_F(FaultTest, SimultaneousInstallationsLeaveOneCompleteLicence) {
    // Two licences of equal length and different bytes: a mixture would have the right size and
    // shows only when the contents are compared.
    const std::string first = Pattern(std::size_t{4} * 1024 * 1024, 'a');
    const std::string second = Pattern(std::size_t{4} * 1024 * 1024, 'b');
    WriteFile(mail_ / "talvo-first.lic", first);
    WriteFile(mail_ / "talvo-second.lic", second);

    // The order in which the two processes get to run varies, so several rounds give an overlap
    // more chances.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Both start copying when the gate opens.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t children[2];
        const fs::path chosen[2] = {mail_ / "talvo-first.lic", mail_ / "talvo-second.lic"};
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            // The child closes its own copy of the write end, since the read below sees the end of
            // the pipe only when no process holds that end open.
            if (children[i] == 0) {
                ::close(gate[1]);
                char ignored;
                // Nothing is ever written: the read returns 0 once the parent closes its write
                // end, which releases both children together. They then leave through _exit, which
                // skips the destructors that would remove the shared test folder.
                [[maybe_unused]] const ssize_t read = ::read(gate[0], &ignored, 1);
                ::_exit(install(chosen[i]));
            }
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // Both must report success, including the one whose licence was replaced by the
            // other's.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kStatus(Outcome::Installed));
        }
        const std::string installed = ReadFile(licenceFolder_ / "TALVO.LIC");
        EXPECT_TRUE(installed == first || installed == second) << "a mixture of both licences";
        // Only the licence may remain in the folder, so neither process left a temporary file
        // behind.
        EXPECT_EQ(Tree(licenceFolder_), std::set<std::string>{"TALVO.LIC"});
    }
}

} // namespace
} // namespace faults
