#pragma once

// The record of a change made with raised rights in the system's log: the Application event log,
// under the event source "Apply License", whose messages ApplyLicHelper.exe holds (the MSI
// registers it).

#include <array>
#include <string>
#include <vector>

#include "installer/ChangeRecord.h"

namespace windowsplatform {

// The event source that the MSI registers.
inline constexpr const wchar_t* kEventSource = L"Apply License";

// Logs record as an event of program. A log that cannot be written is skipped: it never stops
// or changes the write.
void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept;

// The event's eight inserts, in the order of the message file
// (resources/windows/ApplyLicEvents.mc): the licence, the folder, the size, the SHA-256, the
// elevated account, the reason, the program and the session's user; each text made safe
// (installer::SafeRecordText, "%" escaped too), "-" for what is not known.
std::array<std::wstring, 8> EventInserts(const std::string& program,
                                         const installer::ChangeRecord& record);

// Who asked for the change: the account of this program's token ("DOMAIN\name"; elevated, the
// account that gave consent), then the user logged on to the session the program runs in (the
// person at the screen, when an administrator's account was typed into the consent prompt).
// Each is left out when it cannot be told.
std::vector<installer::AskingUser> AskingUsers();

// True when this process runs elevated (its token is): its changes go to the system log.
bool RunningWithRaisedRights() noexcept;

} // namespace windowsplatform
