// The record of a change made with raised rights, as the journal and syslog receive it: each
// case runs in a child with a mount namespace of its own, where the test's socket listens at the
// system's path.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "FileDescriptor.h"
#include "RecordTextCases.h"
#include "SystemLog.h"

namespace linuxplatform {
namespace {

// An empty tmpfs over folder, in the child's own view of the mount table.
bool HideFolderAgain(const char* folder) {
    // A tmpfs has no device, so the first argument is only a label. Call this after HideFolder has
    // succeeded: before that, the mount would cover the folder for the whole system.
    return ::mount("applylic-log-test", folder, "tmpfs", 0, "mode=0755") == 0;
}

// A private view of the mount table, with an empty tmpfs over folder.
bool HideFolder(const char* folder) {
    // The order matters. A new namespace starts as a copy whose mounts may still be shared with
    // the parent's, so they are made private, all the way down, before anything is mounted. If
    // either step fails, nothing is mounted.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           HideFolderAgain(folder);
}

// Gives a datagram socket bound to path, or an invalid descriptor on failure. Datagram sockets
// need no listen or accept: what is sent waits in the socket until Received takes it.
FileDescriptor Listen(const std::string& path) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte stays zero from the initialisation, so the path is terminated. A longer path
    // would be cut.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (!socket.valid() ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return FileDescriptor();
    }
    return socket;
}

// Takes one waiting datagram. It does not block, so a record that never came gives an empty string
// and a failed comparison, not a child that hangs.
std::string Received(const FileDescriptor& socket) {
    std::string datagram(65536, '\0');
    const ssize_t length = ::recv(socket.get(), datagram.data(), datagram.size(), MSG_DONTWAIT);
    return length > 0 ? datagram.substr(0, static_cast<std::size_t>(length)) : std::string();
}

// The journal's native form: one KEY=VALUE per line.
std::map<std::string, std::string> Fields(const std::string& datagram) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < datagram.size()) {
        const std::size_t end = datagram.find('\n', start);
        // On a last line without a newline, end is npos and the count is far too large; substr
        // cuts it at the end of the datagram.
        const std::string line = datagram.substr(start, end - start);
        // The first "=" splits the line, so a value may hold more of them: "MESSAGE=a=b" gives
        // "a=b". Lines without one are dropped, and a repeated key keeps its last value.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
        start = end == std::string::npos ? datagram.size() : end + 1;
    }
    return fields;
}

installer::ChangeRecord Replaced() {
    installer::ChangeRecord record;
    record.outcome = installer::ChangeOutcome::Replaced;
    record.licence = "TALVO.LIC";
    record.folder = "/opt/zav";
    record.size = 3;
    record.sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // Each entry holds the label for the message, the end of the journal field's name and the
    // user: "LOGIN_UID" arrives as LICENCE_LOGIN_UID. With two entries the list in the message
    // needs its separator.
    record.askedBy = {{"login UID", "LOGIN_UID", "1001"}, {"PKEXEC_UID", "PKEXEC_UID", "1001"}};
    return record;
}

TEST(SystemLogTest, TheJournalGetsAFieldForEachPartOfTheRecord) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    // The child's return value is its exit status, which is how the parent learns the step that
    // failed.
    const int status = test_support::RunInChild([] {
        // The fresh tmpfs is empty, and bind creates no folders, so the socket's folders are made
        // first.
        if (!HideFolder("/run") || ::mkdir("/run/systemd", 0755) != 0 ||
            ::mkdir("/run/systemd/journal", 0755) != 0) {
            return 90;
        }
        // Bound before RecordChange runs, since a record sent with no socket there could not be
        // received afterwards.
        const FileDescriptor journal = Listen("/run/systemd/journal/socket");
        if (!journal.valid()) {
            return 91;
        }
        RecordChange("applylic-helper", Replaced());
        const std::map<std::string, std::string> fields = Fields(Received(journal));
        const std::map<std::string, std::string> expected = {
            {"MESSAGE", "licence TALVO.LIC in /opt/zav: replaced, 3 bytes, SHA-256 "
                        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad, "
                        "asked by login UID 1001, PKEXEC_UID 1001"},
            {"PRIORITY", "5"},
            {"SYSLOG_FACILITY", "10"},
            {"SYSLOG_IDENTIFIER", "applylic-helper"},
            {"LICENCE_NAME", "TALVO.LIC"},
            {"LICENCE_FOLDER", "/opt/zav"},
            {"LICENCE_OUTCOME", "replaced"},
            {"LICENCE_SIZE", "3"},
            {"LICENCE_SHA256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
            {"LICENCE_LOGIN_UID", "1001"},
            {"LICENCE_PKEXEC_UID", "1001"},
        };
        // Whole maps are compared, so an extra field fails the test just as a missing one does.
        return fields == expected ? 0 : 92;
    });
    EXPECT_EQ(status, 0) << "90: no namespace, 91: no socket, 92: other fields";
}

TEST(SystemLogTest, WithoutAJournalSyslogGetsTheLine) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    const int status = test_support::RunInChild([] {
        // HideFolder comes first because it gives the child its own namespace. The empty /run has
        // no journal socket, and the empty /dev leaves the name /dev/log free to bind.
        if (!HideFolder("/run") || !HideFolderAgain("/dev")) {
            return 90;
        }
        const FileDescriptor log = Listen("/dev/log");
        if (!log.valid()) {
            return 91;
        }
        // The outcome keeps its default, which the expected line shows to be a refusal.
        installer::ChangeRecord refused;
        refused.licence = "TALVO.DLL";
        refused.folder = "/opt/zav";
        refused.reason = "not a licence's name";
        RecordChange("applylic-helper", refused);
        // Only the start and the end of the line are compared; the stretch between them is left
        // open. The process ID is the child's own, as RecordChange runs in the same process.
        const std::string line = Received(log);
        // <PRIORITY>: authpriv (10) * 8 + warning (4).
        return line.starts_with("<84>") &&
                       line.ends_with("applylic-helper[" + std::to_string(::getpid()) +
                                      "]: licence TALVO.DLL in /opt/zav: refused: not a "
                                      "licence's name")
                   ? 0
                   : 92;
    });
    EXPECT_EQ(status, 0) << "90: no namespace, 91: no socket, 92: another line";
}

// Nobody listening: the record is dropped, and the caller goes on.
TEST(SystemLogTest, NoLogAtAllIsNoFailure) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    const int status = test_support::RunInChild([] {
        if (!HideFolder("/run") || !HideFolderAgain("/dev")) {
            return 90;
        }
        // Neither covered folder holds a socket, so there is no receiver on either route.
        RecordChange("applylic-helper", Replaced());
        return 0;
    });
    EXPECT_EQ(status, 0);
}

// A caller's text reaches the journal as the safe text of the shared cases, in every field and
// in the message: each field's value stays on its line of the journal's plain form, which the
// journal would otherwise need a length-prefixed value for.
TEST(SystemLogTest, TheJournalGetsEachTextInItsSafeForm) {
    if (!test_support::IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    const int status = test_support::RunInChild([] {
        if (!HideFolder("/run") || ::mkdir("/run/systemd", 0755) != 0 ||
            ::mkdir("/run/systemd/journal", 0755) != 0) {
            return 90;
        }
        const FileDescriptor journal = Listen("/run/systemd/journal/socket");
        if (!journal.valid()) {
            return 91;
        }
        // Failures are counted, not returned at once, so one bad text does not hide the others.
        int failed = 0;
        for (const record_text_cases::Case& test : record_text_cases::Cases()) {
            installer::ChangeRecord refused;
            refused.licence = test.given;
            refused.folder = test.given;
            refused.reason = test.given;
            RecordChange("applylic-cli", refused);
            // One socket serves all the cases, so each case has to take its own datagram before
            // the next record is sent.
            const std::string datagram = Received(journal);
            std::map<std::string, std::string> fields = Fields(datagram);
            // An empty reason also loses its colon: the empty text gives "licence  in : refused",
            // with two spaces.
            const std::string expectedMessage =
                "licence " + test.journal + " in " + test.journal + ": refused" +
                (test.journal.empty() ? std::string() : ": " + test.journal);
            // Indexing adds an empty value for a missing key, so for an empty text an absent field
            // passes too.
            const bool right = fields["LICENCE_NAME"] == test.journal &&
                               fields["LICENCE_FOLDER"] == test.journal &&
                               fields["LICENCE_REASON"] == test.journal &&
                               fields["MESSAGE"] == expectedMessage;
            if (!right) {
                // This is recorded in the child only; the parent's test fails through the status
                // 92.
                ADD_FAILURE() << test.what << ": " << datagram;
                ++failed;
            }
        }
        return failed == 0 ? 0 : 92;
    });
    EXPECT_EQ(status, 0) << "90: no namespace, 91: no socket, 92: a text as it was given";
}

// The values go in as arguments, so this needs neither root nor a changed environment.
TEST(SystemLogTest, EachAskingUserIsNamedForWhatGaveIt) {
    struct Case {
        const char* loginUid;
        const char* pkexecUid;
        const char* sudoUid;
        std::vector<installer::AskingUser> expected;
    };
    const installer::AskingUser unset{"login UID", "LOGIN_UID", "unset"};
    // 4294967295 is 2^32 - 1, the user ID -1 that marks a login ID as not set, and is reported as
    // "unset". An empty or null login ID gives no entry at all. Values that are not plain numbers
    // are left out: the newline in "1000\nFORGED=1" would otherwise start a journal field of its
    // own.
    const std::vector<Case> cases = {
        // sudo run by a user whose environment also says PKEXEC_UID=0: both, each by its name.
        {"1001",
         "0",
         "1001",
         {{"login UID", "LOGIN_UID", "1001"},
          {"PKEXEC_UID", "PKEXEC_UID", "0"},
          {"SUDO_UID", "SUDO_UID", "1001"}}},
        {"4294967295", "1000", nullptr, {unset, {"PKEXEC_UID", "PKEXEC_UID", "1000"}}},
        {"4294967295", "", "2000", {unset, {"SUDO_UID", "SUDO_UID", "2000"}}},
        {"4294967295", "1000\nFORGED=1", "-1", {unset}},
        {"", "x", nullptr, {}},
        {nullptr, nullptr, nullptr, {}},
    };
    for (const Case& test : cases) {
        const std::vector<installer::AskingUser> users =
            AskingUsersOf(test.loginUid, test.pkexecUid, test.sudoUid);
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(users.size(), test.expected.size())
            << (test.pkexecUid != nullptr ? test.pkexecUid : "-");
        for (std::size_t index = 0; index < users.size(); ++index) {
            EXPECT_EQ(users[index].source, test.expected[index].source);
            EXPECT_EQ(users[index].field, test.expected[index].field);
            EXPECT_EQ(users[index].user, test.expected[index].user);
        }
    }
}

// This process's own login user ID, as the kernel keeps it.
TEST(SystemLogTest, TheLoginUserIdIsTheKernels) {
    std::string loginUid;
    std::ifstream file("/proc/self/loginuid");
    if (!std::getline(file, loginUid)) {
        GTEST_SKIP() << "this kernel keeps no login user ID (no audit support)";
    }
    const std::vector<installer::AskingUser> users = AskingUsers();
    ASSERT_FALSE(users.empty());
    // Only the first entry is checked: the ones after it depend on the environment that the tests
    // are run from.
    EXPECT_EQ(users.front().field, "LOGIN_UID");
    EXPECT_EQ(users.front().user, loginUid == "4294967295" ? "unset" : loginUid);
}

} // namespace
} // namespace linuxplatform
