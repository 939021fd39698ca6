#pragma once

// The record of a change made with raised rights in the system's log: the journal, with a field
// of its own for each part of the record, or syslog where no journal listens.

#include <optional>
#include <string>

#include "installer/ChangeRecord.h"

namespace linuxplatform {

// Logs record as program (the journal's SYSLOG_IDENTIFIER, syslog's tag), in the authpriv
// facility. A log that cannot be written is skipped: it never stops or changes the write.
void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept;

// Who asked root for the change: the user ID that pkexec or sudo names (PKEXEC_UID, SUDO_UID),
// when it is a number; nothing otherwise.
std::optional<std::string> AskingUserOf(const char* pkexecUid, const char* sudoUid);

// The same from this process's environment.
std::optional<std::string> AskingUser();

// True when this process runs as root: its changes go to the system log.
bool RunningWithRaisedRights() noexcept;

} // namespace linuxplatform
