#pragma once

// The record of a change made with raised rights in the system's log: the journal, with a field
// of its own for each part of the record, or syslog where no journal listens.

#include <string>
#include <vector>

#include "installer/ChangeRecord.h"

namespace linuxplatform {

// Logs record as program (the journal's SYSLOG_IDENTIFIER, syslog's tag), in the authpriv
// facility, each text made safe (installer::SafeRecordText) and each asking user in a field of
// its own (LICENCE_LOGIN_UID, LICENCE_PKEXEC_UID, LICENCE_SUDO_UID). A log that cannot be
// written is skipped: it never stops or changes the write.
void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept;

// Who asked root for the change, in each form that is there: the login user ID (the contents of
// /proc/self/loginuid, which pam_loginuid sets at login and the user cannot change; "unset" for
// a process of no login), then the user IDs that pkexec (PKEXEC_UID) and sudo (SUDO_UID) name.
// Only a number counts: a variable that holds anything else, or nothing, is left out, and so is a
// login user ID that cannot be read.
std::vector<installer::AskingUser> AskingUsersOf(const char* loginUid, const char* pkexecUid,
                                                 const char* sudoUid);

// The same for this process: its login user ID and environment.
std::vector<installer::AskingUser> AskingUsers();

// True when this process runs as root: its changes go to the system log.
bool RunningWithRaisedRights() noexcept;

} // namespace linuxplatform
