#pragma once

// The record of a change made with raised rights in the system's log: the Application event log,
// under the event source "Apply License", whose messages ApplyLicHelper.exe holds (the MSI
// registers it).

#include <optional>
#include <string>

#include "installer/ChangeRecord.h"

namespace windowsplatform {

// The event source that the MSI registers.
inline constexpr const wchar_t* kEventSource = L"Apply License";

// Logs record as an event of program. A log that cannot be written is skipped: it never stops
// or changes the write.
void RecordChange(const std::string& program, const installer::ChangeRecord& record) noexcept;

// Who asked for the change: the account this program runs as ("DOMAIN\name"), which is the
// account that gave consent; nothing when it cannot be told.
std::optional<std::string> AskingUser();

// True when this process runs elevated (its token is): its changes go to the system log.
bool RunningWithRaisedRights() noexcept;

} // namespace windowsplatform
