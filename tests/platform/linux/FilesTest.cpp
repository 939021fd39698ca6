#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "Files.h"
#include "Raised.h"
#include "ReadAndWrite.h"
#include "SortedNames.h"
#include "TestSupport.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace linuxplatform {
namespace {

namespace fs = std::filesystem;
using test_support::RaisedBy;

// What only the Linux backend does; what every backend does is in the file contract
// (tests/platform/contract/FilesContract.cpp, suite Files).
class FilesTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    static void write(const std::string& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }
    static std::string read(const std::string& file) { return test_support::ReadFile(file); }
    // Names in the folder: a failed or finished copy leaves no temporary file.
    std::vector<std::string> names(const std::string& folder = {}) const {
        return test_support::SortedNames(folder.empty() ? root_ : fs::path(folder));
    }

    test_support::TemporaryFolder folder_;
    const fs::path root_ = folder_.path();
};

using Names = std::vector<std::string>;

// The bytes that come through a descriptor, as a helper reads its standard input.
installer::ByteSource FromDescriptor(int descriptor) {
    return
        [descriptor](char* buffer, std::size_t size) { return ReadUpTo(descriptor, buffer, size); };
}

TEST_F(FilesTest, CopyWritesTheSameBytesInChunks) {
    std::string content;
    for (int index = 0; index < 200000; ++index) {
        content += static_cast<char>(index * 7 % 256);
    }
    write(path("talvo.lic"), content);
    CopyFileReplacing(path("talvo.lic"), path("TALVO.LIC"));
    EXPECT_EQ(read(path("TALVO.LIC")), content);
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "talvo.lic"}));
}

// The bytes come through a pipe, as a helper started by another process receives them.
TEST_F(FilesTest, WriteFileReplacingTakesExactlyTheAnnouncedSize) {
    struct Case {
        const char* name;
        std::string sent;
        std::uint64_t announced;
        int number;
    };
    for (const Case& test :
         {Case{"exact", std::string("new\0licence", 11), 11, 0},
          Case{"ends_early", "new", 11, installer::kPathFileAccessError},
          Case{"holds_more", "new licence!", 11, installer::kPathFileAccessError}}) {
        write(path("TALVO.LIC"), "earlier licence");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(::write(ends[1], test.sent.data(), test.sent.size()),
                  static_cast<ssize_t>(test.sent.size()));
        ::close(ends[1]);
        EXPECT_EQ(RaisedBy([&] {
                      WriteFileReplacing(FromDescriptor(ends[0]), test.announced,
                                         path("TALVO.LIC"));
                  }).number,
                  test.number)
            << test.name;
        ::close(ends[0]);
        EXPECT_EQ(read(path("TALVO.LIC")), test.number == 0 ? test.sent : "earlier licence")
            << test.name;
        EXPECT_EQ(names(), Names{"TALVO.LIC"}) << test.name;
    }
}

// A copy killed between naming its temporary file and the rename (SIGKILL, a power loss) leaves
// that file; the next copy into the folder removes it, but never the file of a copy that still
// runs (it holds a lock on it), nor anything that is not such a file.
TEST_F(FilesTest, CopyRemovesTheTemporaryFilesOfKilledCopiesOnly) {
    write(path(".~alstale1"), "left by a killed copy");
    write(path(".~alrunnin"), "a running copy's");
    write(path(".~alshort"), "not our name");
    write(path(".~alUPPER1"), "not our name");
    fs::create_directory(path(".~alfolder"));
    fs::create_symlink("talvo.lic", path(".~allink01"));
    const int running = ::open(path(".~alrunnin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    write(path("talvo.lic"), "licence");
    CopyFileReplacing(path("talvo.lic"), path("TALVO.LIC"));
    ::close(running);
    EXPECT_EQ(names(), (Names{".~alUPPER1", ".~alfolder", ".~allink01", ".~alrunnin", ".~alshort",
                              "TALVO.LIC", "talvo.lic"}));
    EXPECT_EQ(read(path(".~alrunnin")), "a running copy's");
}

TEST_F(FilesTest, CopyIntoAReadOnlyFolderIsPermissionDenied) {
    if (test_support::IsRoot()) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    write(path("talvo.lic"), "licence");
    fs::create_directory(path("Tool"));
    fs::permissions(path("Tool"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(
        RaisedBy([&] { CopyFileReplacing(path("talvo.lic"), path("Tool/TALVO.LIC")); }).number,
        installer::kPermissionDenied);
    fs::permissions(path("Tool"), fs::perms::owner_all);
    EXPECT_EQ(names(path("Tool")), Names{});
}

// The temporary file's name is short: a destination path as long as the system takes (4,095
// bytes), or a destination name as long as a name may be (255 bytes), is installed.
TEST_F(FilesTest, DestinationAtTheLengthLimitsIsInstalled) {
    write(path("talvo.lic"), "licence");
    std::string deepFolder = root_.string();
    const std::string licenceName = "TALVO.LIC";
    const std::size_t folderLength = PATH_MAX - 1 - 1 - licenceName.size();
    while (deepFolder.size() < folderLength) {
        std::size_t component =
            std::min<std::size_t>(NAME_MAX, folderLength - deepFolder.size() - 1);
        if (folderLength - deepFolder.size() - 1 - component == 1) {
            --component; // leave room for one more "/" and a name
        }
        deepFolder.append(1, '/').append(component, 'f');
    }
    fs::create_directories(deepFolder);
    fs::create_directory(path("long"));
    const struct {
        const char* kind;
        std::string folder;
        std::string name;
    } cases[] = {
        {"path of 4,095 bytes", deepFolder, licenceName},
        {"name of 255 bytes", path("long"), std::string(NAME_MAX - 4, 'T') + ".LIC"},
    };
    for (const auto& test : cases) {
        const std::string destination = test.folder + "/" + test.name;
        ASSERT_LE(destination.size(), static_cast<std::size_t>(PATH_MAX - 1)) << test.kind;
        EXPECT_EQ(RaisedBy([&] { CopyFileReplacing(path("talvo.lic"), destination); }).number, 0)
            << test.kind;
        EXPECT_EQ(read(destination), "licence") << test.kind;
        EXPECT_EQ(names(test.folder), Names{test.name}) << test.kind;
    }
}

// Sets the umask for one test and puts the earlier one back.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

mode_t ModeOf(const std::string& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// The products run as ordinary users: a new licence is readable by all and a new folder open to
// all, whatever the umask of whoever installs them.
TEST_F(FilesTest, NewLicencesAndFoldersIgnoreTheUmask) {
    write(path("talvo.lic"), "licence");
    for (const mode_t mask : {mode_t{077}, mode_t{000}, mode_t{022}}) {
        SCOPED_TRACE(mask);
        const std::string folder = path("Tool-" + std::to_string(mask));
        {
            const Umask umask(mask);
            CreateOneFolder(folder);
            CopyFileReplacing(path("talvo.lic"), folder + "/TALVO.LIC");
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            ASSERT_EQ(::write(ends[1], "licence", 7), 7);
            ::close(ends[1]);
            WriteFileReplacing(FromDescriptor(ends[0]), 7, folder + "/VELDORAN.LIC");
            ::close(ends[0]);
        }
        EXPECT_EQ(ModeOf(folder), 0755u);
        EXPECT_EQ(ModeOf(folder + "/TALVO.LIC"), 0644u);
        EXPECT_EQ(ModeOf(folder + "/VELDORAN.LIC"), 0644u);
    }
}

// A replaced licence keeps what its owner chose: mode, owner and group.
TEST_F(FilesTest, ReplacedLicenceKeepsItsModeOwnerAndGroup) {
    constexpr uid_t kOtherUser = 12345;
    constexpr gid_t kOtherGroup = 23456;
    const bool root = test_support::IsRoot();
    write(path("talvo.lic"), "new licence");
    write(path("TALVO.LIC"), "earlier licence");
    ASSERT_EQ(::chmod(path("TALVO.LIC").c_str(), 0640), 0);
    if (root) {
        ASSERT_EQ(::chown(path("TALVO.LIC").c_str(), kOtherUser, kOtherGroup), 0);
    }
    const Umask umask(077);
    CopyFileReplacing(path("talvo.lic"), path("TALVO.LIC"));
    EXPECT_EQ(read(path("TALVO.LIC")), "new licence");
    struct stat status {};
    ASSERT_EQ(::stat(path("TALVO.LIC").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, kOtherUser);
        EXPECT_EQ(status.st_gid, kOtherGroup);
    }
}

// A writer that may replace a licence but not give a file away (an ordinary user in a folder
// of its own, replacing root's licence) installs it under its own name, with the earlier mode.
TEST_F(FilesTest, WriterThatMayNotKeepTheOwnerStillReplaces) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "a licence of another user needs root to set up";
    }
    fs::permissions(root_, fs::perms::all);
    write(path("talvo.lic"), "new licence");
    write(path("TALVO.LIC"), "earlier licence");
    ASSERT_EQ(::chmod(path("talvo.lic").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(path("TALVO.LIC").c_str(), 0666), 0);
    EXPECT_EQ(test_support::RunInChild(
                  [&] {
                      return RaisedBy(
                                 [&] { CopyFileReplacing(path("talvo.lic"), path("TALVO.LIC")); })
                          .number;
                  },
                  true),
              0);
    EXPECT_EQ(read(path("TALVO.LIC")), "new licence");
    struct stat installed {};
    ASSERT_EQ(::stat(path("TALVO.LIC").c_str(), &installed), 0);
    EXPECT_EQ(installed.st_mode & 07777, 0666u);
    EXPECT_EQ(installed.st_uid, test_support::kNobody);
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "talvo.lic"}));
}

// Runs a test in another working folder and goes back to the one it had.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder)
        : previous_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_GE(previous_, 0);
        EXPECT_EQ(::chdir(folder.c_str()), 0) << folder;
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder() {
        if (::fchdir(previous_) != 0) {
            ADD_FAILURE() << "cannot go back to the earlier working folder";
        }
        ::close(previous_);
    }

private:
    int previous_;
};

// What opening path as a chosen file gives, in words a table can hold: the bytes read, the link
// refused with its owner, or the error's number.
std::string OutcomeOf(const std::string& path, SourceLinks links) {
    std::string bytes(64, '\0');
    const test_support::Raised raised = RaisedBy([&] {
        const SourceFile source(path, links);
        bytes.resize(ReadUpTo(source.descriptor(), bytes.data(), bytes.size()));
    });
    if (!raised.error) {
        return "read " + bytes;
    }
    const std::string refusal = test_support::Examined<installer::ForeignLink>(
        raised, [](const installer::ForeignLink& link) {
            return "refused " + link.link() + " of user " + std::to_string(link.owner());
        });
    return refusal.empty() ? "error " + std::to_string(raised.number) : refusal;
}

// Run as root, the program follows a symbolic link only when root owns it, wherever on the path
// the link is: in a folder on the way, as the last part, or met in another link's text. Otherwise
// the walk is the kernel's: where no user's link is met, the kernel's own lookup (a user's run)
// gives the same, and where one is, the kernel would have read root's secret.
TEST_F(FilesTest, RootFollowsOnlyRootsLinksAnywhereOnThePath) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "links of another user need root to set up";
    }
    const auto makeLink = [this](const std::string& target, const std::string& name, uid_t owner) {
        ASSERT_EQ(::symlink(target.c_str(), path(name).c_str()), 0) << name;
        ASSERT_EQ(::lchown(path(name).c_str(), owner, owner), 0) << name;
    };
    constexpr uid_t user = test_support::kNobody;
    // Root's folder that no one else may enter, and a folder of the user's.
    write(path("secret/inner/placeholder"), "");
    write(path("secret/TALVO.LIC"), "root's secret");
    ASSERT_EQ(::chmod(path("secret/TALVO.LIC").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(path("secret").c_str(), 0700), 0);
    fs::create_directory(path("user"));
    ASSERT_EQ(::chown(path("user").c_str(), user, user), 0);
    makeLink("../secret", "user/door", user);
    makeLink("secret/TALVO.LIC", "theirs", user);
    makeLink("secret", "mine", 0);
    makeLink(path("secret"), "absolute", 0);
    makeLink("mine", "chain", 0);
    makeLink("user/door", "to-theirs", 0);
    makeLink(path("user/door"), "to-theirs-absolute", 0);
    makeLink("theirs", "to-their-file", 0);
    // Read as text, "a/jump/.." is "a", which holds a decoy; the kernel's ".." is the parent of
    // the folder the link reached.
    write(path("a/TALVO.LIC"), "decoy");
    makeLink("../secret/inner", "a/jump", 0);
    // hop0 -> hop1 -> ... -> hop40 -> the secret: 41 links from hop0, 40 from hop1.
    constexpr int kLinks = 41;
    for (int index = 0; index < kLinks; ++index) {
        makeLink(index + 1 < kLinks ? "hop" + std::to_string(index + 1) : "secret/TALVO.LIC",
                 "hop" + std::to_string(index), 0);
    }

    const std::string secret = "read root's secret";
    const auto refused = [](const std::string& link) {
        return "refused " + link + " of user " + std::to_string(user);
    };
    const std::string refusedDoor = refused("user/door");
    const std::string tooManyLinks = "error " + std::to_string(installer::kPathFileAccessError);
    const struct {
        const char* why;
        std::string path;
        std::string outcome;
    } cases[] = {
        {"a user's link on the way to root's folder", "user/door/TALVO.LIC", refusedDoor},
        {"the same from an absolute path", path("user/door/TALVO.LIC"), refused(path("user/door"))},
        {"a user's link, then ..", "user/door/../secret/TALVO.LIC", refusedDoor},
        {"a user's link as the last part", "theirs", refused("theirs")},
        {"root's link to a user's link on the way", "to-theirs/TALVO.LIC", refusedDoor},
        {"root's absolute link to a user's link", "to-theirs-absolute/TALVO.LIC",
         refused(path("user/door"))},
        {"root's link to a user's link as the last part", "to-their-file", refused("theirs")},
        {"root's relative link on the way", "mine/TALVO.LIC", secret},
        {"root's absolute link on the way", "absolute/TALVO.LIC", secret},
        {"root's link to root's link", "chain/TALVO.LIC", secret},
        {"root's links from an absolute path", path("chain/TALVO.LIC"), secret},
        {".. after a link is the parent of where it led", "a/jump/../TALVO.LIC", secret},
        {"empty parts and . are skipped", ".//mine/.///TALVO.LIC", secret},
        {"40 links", "hop1", secret},
        {"41 links", "hop0", tooManyLinks},
        {"links on the way count too", "mine/../hop1", tooManyLinks},
        {"a file where a folder must be", "mine/TALVO.LIC/more",
         "error " + std::to_string(installer::kPathNotFound)},
        {"a file with a final /", "chain/TALVO.LIC/",
         "error " + std::to_string(installer::kPathNotFound)},
        {"a missing file behind root's link", "mine/VELDORAN.LIC",
         "error " + std::to_string(installer::kFileNotFound)},
        {"no name at all", "", "error " + std::to_string(installer::kFileNotFound)},
    };
    const WorkingFolder working(root_.string());
    for (const auto& test : cases) {
        EXPECT_EQ(OutcomeOf(test.path, SourceLinks::FollowOnlyRoots), test.outcome) << test.why;
        const std::string kernels = OutcomeOf(test.path, SourceLinks::FollowAny);
        if (test.outcome.starts_with("refused ")) {
            EXPECT_EQ(kernels, secret) << test.why;
        } else {
            EXPECT_EQ(kernels, test.outcome) << test.why;
        }
    }
    // Without /proc (a bare chroot) the located file is opened by its name once more, and read
    // only when the name still leads to it: the same outcomes. A tmpfs hides /proc in a mount
    // namespace of the child's own.
    constexpr int kNoNamespace = 98;
    const int mismatches = test_support::RunInChild([&cases] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0 ||
            ::access("/proc/self/fd", F_OK) == 0) {
            return kNoNamespace;
        }
        int count = 0;
        for (const auto& test : cases) {
            count += OutcomeOf(test.path, SourceLinks::FollowOnlyRoots) == test.outcome ? 0 : 1;
        }
        return count;
    });
    if (mismatches == kNoNamespace) {
        GTEST_SKIP() << "no mount namespace here to hide /proc in";
    }
    EXPECT_EQ(mismatches, 0) << "cases without /proc that did not give their outcome";
}

} // namespace
} // namespace linuxplatform
