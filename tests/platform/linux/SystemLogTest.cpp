// The record of a change made with raised rights, as the journal and syslog receive it: each
// case runs in a child with a mount namespace of its own, where the test's socket listens at the
// system's path.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "FileDescriptor.h"
#include "SystemLog.h"

namespace linuxplatform {
namespace {

bool IsRoot() {
    return ::geteuid() == 0;
}

// An empty tmpfs over folder, in the child's own view of the mount table.
bool HideFolderAgain(const char* folder) {
    // Makes no namespace of its own, so HideFolder must have succeeded earlier in the same
    // process; otherwise the mount would land in the system's view.
    return ::mount("applylic-log-test", folder, "tmpfs", 0, "mode=0755") == 0;
}

// A private view of the mount table, with an empty tmpfs over folder.
bool HideFolder(const char* folder) {
    // The order matters: a new namespace can inherit shared mounts, and until they are made
    // private, recursively from the root, the tmpfs could spread back to the system. A failed step
    // stops the later ones.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           HideFolderAgain(folder);
}

// The folder of path must exist, since bind creates the socket's file in it. A datagram socket
// needs no listen or accept, and what is sent waits in its queue, so one process can send and then
// receive.
FileDescriptor Listen(const std::string& path) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and the bound of one byte less than the array keep the path terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (!socket.valid() ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return FileDescriptor();
    }
    return socket;
}

// Does not wait: an absent datagram gives an empty string, so a record that was not sent fails the
// comparison instead of hanging the child.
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
        // Without a final newline, end is npos; substr then stops at the end of the text and start
        // is set to the size, which ends the loop. For "PRIORITY=5\n", end is 10 and start becomes
        // 11, the size.
        const std::size_t end = datagram.find('\n', start);
        const std::string line = datagram.substr(start, end - start);
        // Splits at the first "=", so a value may hold further ones. A line without any is
        // skipped, and a repeated key keeps its last value.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
        start = end == std::string::npos ? datagram.size() : end + 1;
    }
    return fields;
}

// The journal test spells these values out again in its expected fields, so a change here needs
// the same change there.
installer::ChangeRecord Replaced() {
    installer::ChangeRecord record;
    record.outcome = installer::ChangeOutcome::Replaced;
    record.licence = "TALVO.LIC";
    record.folder = "/opt/zav";
    record.size = 3;
    record.sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    record.askingUser = "1000";
    return record;
}

TEST(SystemLogTest, TheJournalGetsAFieldForEachPartOfTheRecord) {
    if (!IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    // The child reports by its return value, because a failed expectation inside it would not
    // reach the parent's test result.
    const int status = test_support::RunInChild([] {
        // The tmpfs starts empty, so the journal's folders are made again, the outer one first.
        if (!HideFolder("/run") || ::mkdir("/run/systemd", 0755) != 0 ||
            ::mkdir("/run/systemd/journal", 0755) != 0) {
            return 90;
        }
        const FileDescriptor journal = Listen("/run/systemd/journal/socket");
        if (!journal.valid()) {
            return 91;
        }
        RecordChange("applylic-helper", Replaced());
        const std::map<std::string, std::string> fields = Fields(Received(journal));
        const std::map<std::string, std::string> expected = {
            {"MESSAGE", "licence TALVO.LIC in /opt/zav: replaced, 3 bytes, SHA-256 "
                        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad, "
                        "asked by 1000"},
            {"PRIORITY", "5"},
            {"SYSLOG_FACILITY", "10"},
            {"SYSLOG_IDENTIFIER", "applylic-helper"},
            {"LICENCE_NAME", "TALVO.LIC"},
            {"LICENCE_FOLDER", "/opt/zav"},
            {"LICENCE_OUTCOME", "replaced"},
            {"LICENCE_SIZE", "3"},
            {"LICENCE_SHA256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
            {"LICENCE_ASKING_UID", "1000"},
        };
        // The whole maps are compared, so an additional field fails as much as a missing or
        // different one.
        return fields == expected ? 0 : 92;
    });
    EXPECT_EQ(status, 0) << "90: no namespace, 91: no socket, 92: other fields";
}

TEST(SystemLogTest, WithoutAJournalSyslogGetsTheLine) {
    if (!IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    const int status = test_support::RunInChild([] {
        // /run stays empty, leaving no journal socket to find, and /dev is covered so that the
        // test's socket can take the place of the system's log.
        if (!HideFolder("/run") || !HideFolderAgain("/dev")) {
            return 90;
        }
        const FileDescriptor log = Listen("/dev/log");
        if (!log.valid()) {
            return 91;
        }
        // The outcome keeps its default, which the expected line shows as refused. Size, digest
        // and asking user are not set, and the line ends with the reason.
        installer::ChangeRecord refused;
        refused.licence = "TALVO.DLL";
        refused.folder = "/opt/zav";
        refused.reason = "not a licence's name";
        RecordChange("applylic-helper", refused);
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
    if (!IsRoot()) {
        GTEST_SKIP() << "a mount namespace needs root";
    }
    const int status = test_support::RunInChild([] {
        if (!HideFolder("/run") || !HideFolderAgain("/dev")) {
            return 90;
        }
        // Reaching the return is the check: an error or a signal here would give another status.
        RecordChange("applylic-helper", Replaced());
        return 0;
    });
    EXPECT_EQ(status, 0);
}

// The first argument goes before the second; null and empty both count as not given. A line break
// must not pass, since in the journal's form of one field per line it would start a field of its
// own.
TEST(SystemLogTest, TheAskingUserIsANumberThatPkexecOrSudoGives) {
    EXPECT_EQ(AskingUserOf("1000", "2000"), "1000");
    EXPECT_EQ(AskingUserOf(nullptr, "2000"), "2000");
    EXPECT_EQ(AskingUserOf("", "2000"), "2000");
    EXPECT_EQ(AskingUserOf("1000\nFORGED=1", nullptr), std::nullopt);
    EXPECT_EQ(AskingUserOf("x", "-1"), std::nullopt);
    EXPECT_EQ(AskingUserOf(nullptr, nullptr), std::nullopt);
}

} // namespace
} // namespace linuxplatform
