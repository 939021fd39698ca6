#pragma once

// What a program running with raised rights did to a licence, for the system's log: every
// licence written, replaced or removed, and every refusal, with what an auditor needs to tell
// one licence from another and who asked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

enum class ChangeOutcome { Written, Replaced, Removed, Refused };

// One name that the system gives the user who asked, with what gave it: each stays in a field of
// its own, so that one can never stand in for another.
struct AskingUser {
    std::string source; // what gave it, as the message names it: "login UID", "PKEXEC_UID"
    std::string field;  // its field in a log of fields: "LOGIN_UID", "PKEXEC_UID"
    std::string user;   // "1001", "unset", "HOST\alice"
};

struct ChangeRecord {
    ChangeOutcome outcome = ChangeOutcome::Refused;
    std::string licence;               // the licence's file name (UTF-8), "TALVO.LIC"
    std::string folder;                // the licence folder, native (UTF-8)
    std::optional<std::uint64_t> size; // the licence's bytes, when they were read
    std::optional<std::string> sha256; // their SHA-256, 64 lowercase hexadecimal digits
    std::vector<AskingUser> askedBy;   // who asked for it, in each form the system gives
    std::string reason;                // why a refusal was one
};

// "written", "replaced", "removed" or "refused".
const char* OutcomeWord(ChangeOutcome outcome) noexcept;

// record with each of its texts made safe (SafeRecordText, with alsoEscaped): what the log gets.
ChangeRecord SafeRecord(const ChangeRecord& record, std::string_view alsoEscaped = {});

// The record as one line of text, for a log that takes text only; of a safe record, a line that
// reads one way only.
std::string ChangeMessage(const ChangeRecord& record);

} // namespace installer
