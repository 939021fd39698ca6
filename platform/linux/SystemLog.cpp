#include "SystemLog.h"

#include <glib.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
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

} // namespace

std::optional<std::string> AskingUserOf(const char* pkexecUid, const char* sudoUid) {
    if (IsUserId(pkexecUid)) {
        return std::string(pkexecUid);
    }
    if (IsUserId(sudoUid)) {
        return std::string(sudoUid);
    }
    return std::nullopt;
}

std::optional<std::string> AskingUser() {
    return AskingUserOf(std::getenv("PKEXEC_UID"), std::getenv("SUDO_UID"));
}

bool RunningWithRaisedRights() noexcept {
    return ::geteuid() == 0;
}

void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept {
    try {
        const std::string message = installer::ChangeMessage(record);
        const bool refused = record.outcome == installer::ChangeOutcome::Refused;
        const std::string size = record.size ? std::to_string(*record.size) : std::string();
        std::vector<GLogField> fields = {
            {"MESSAGE", message.c_str(), -1},
            {"PRIORITY", refused ? kWarningPriority : kNoticePriority, -1},
            {"SYSLOG_FACILITY", kAuthPrivFacility, -1},
            {"SYSLOG_IDENTIFIER", program.c_str(), -1},
            {"LICENCE_NAME", record.licence.c_str(), -1},
            {"LICENCE_FOLDER", record.folder.c_str(), -1},
            {"LICENCE_OUTCOME", installer::OutcomeWord(record.outcome), -1},
        };
        if (record.size) {
            fields.push_back({"LICENCE_SIZE", size.c_str(), -1});
        }
        if (record.sha256) {
            fields.push_back({"LICENCE_SHA256", record.sha256->c_str(), -1});
        }
        if (record.askingUser) {
            fields.push_back({"LICENCE_ASKING_UID", record.askingUser->c_str(), -1});
        }
        if (!record.reason.empty()) {
            fields.push_back({"LICENCE_REASON", record.reason.c_str(), -1});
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
