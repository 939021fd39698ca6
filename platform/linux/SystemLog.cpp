#include "SystemLog.h"

#include <glib.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace linuxplatform {

namespace {

// The journal's priorities, as syslog numbers them.
constexpr const char* kNoticePriority = "5";
constexpr const char* kWarningPriority = "4";
constexpr const char* kAuthPrivFacility = "10";

bool IsUserId(const char* text) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    for (const char* character = text; *character != '\0'; ++character) {
        if (*character < '0' || *character > '9') {
            return false;
        }
    }
    return true;
}

// The kernel's login user ID of a process that no login started ((uid_t)-1).
constexpr std::string_view kNoLoginUid = "4294967295";

} // namespace

std::vector<installer::AskingUser> AskingUsersOf(const char* loginUid, const char* pkexecUid,
                                                 const char* sudoUid) {
    std::vector<installer::AskingUser> users;
    if (IsUserId(loginUid)) {
        users.push_back({"login UID", "LOGIN_UID",
                         loginUid == kNoLoginUid ? std::string("unset") : std::string(loginUid)});
    }
    if (IsUserId(pkexecUid)) {
        users.push_back({"PKEXEC_UID", "PKEXEC_UID", pkexecUid});
    }
    if (IsUserId(sudoUid)) {
        users.push_back({"SUDO_UID", "SUDO_UID", sudoUid});
    }
    return users;
}

std::vector<installer::AskingUser> AskingUsers() {
    std::string loginUid;
    std::ifstream file("/proc/self/loginuid");
    if (!std::getline(file, loginUid)) {
        loginUid.clear();
    }
    return AskingUsersOf(loginUid.c_str(), std::getenv("PKEXEC_UID"), std::getenv("SUDO_UID"));
}

bool RunningWithRaisedRights() noexcept {
    return ::geteuid() == 0;
}

void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept {
    try {
        // Every text as it reads in the record: a caller's name cannot break the message's line
        // nor a field's value.
        const installer::ChangeRecord safe = installer::SafeRecord(record);
        const std::string message = installer::ChangeMessage(safe);
        const bool refused = record.outcome == installer::ChangeOutcome::Refused;
        const std::string size = safe.size ? std::to_string(*safe.size) : std::string();
        std::vector<std::string> askingFields;
        askingFields.reserve(safe.askedBy.size());
        for (const installer::AskingUser& asking : safe.askedBy) {
            askingFields.push_back("LICENCE_" + asking.field);
        }
        std::vector<GLogField> fields = {
            {"MESSAGE", message.c_str(), -1},
            {"PRIORITY", refused ? kWarningPriority : kNoticePriority, -1},
            {"SYSLOG_FACILITY", kAuthPrivFacility, -1},
            {"SYSLOG_IDENTIFIER", program.c_str(), -1},
            {"LICENCE_NAME", safe.licence.c_str(), -1},
            {"LICENCE_FOLDER", safe.folder.c_str(), -1},
            {"LICENCE_OUTCOME", installer::OutcomeWord(record.outcome), -1},
        };
        if (safe.size) {
            fields.push_back({"LICENCE_SIZE", size.c_str(), -1});
        }
        if (safe.sha256) {
            fields.push_back({"LICENCE_SHA256", safe.sha256->c_str(), -1});
        }
        for (std::size_t index = 0; index < safe.askedBy.size(); ++index) {
            fields.push_back({askingFields[index].c_str(), safe.askedBy[index].user.c_str(), -1});
        }
        if (!safe.reason.empty()) {
            fields.push_back({"LICENCE_REASON", safe.reason.c_str(), -1});
        }
        if (g_log_writer_journald(refused ? G_LOG_LEVEL_WARNING : G_LOG_LEVEL_MESSAGE,
                                  fields.data(), fields.size(), nullptr) == G_LOG_WRITER_HANDLED) {
            return;
        }
        // No journal: syslog, which sends to /dev/log and drops the line when nobody listens.
        ::openlog(program.c_str(), LOG_PID, LOG_AUTHPRIV);
        ::syslog(refused ? LOG_WARNING : LOG_NOTICE, "%s", message.c_str());
        ::closelog();
    } catch (...) {
        // Out of memory for the record: the write stands as it is.
    }
}

} // namespace linuxplatform
