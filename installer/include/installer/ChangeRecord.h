#pragma once

// What a program running with raised rights did to a licence, for the system's log: every
// licence written, replaced or removed, and every refusal, with what an auditor needs to tell
// one licence from another.

#include <cstdint>
#include <optional>
#include <string>

namespace installer {

enum class ChangeOutcome { Written, Replaced, Removed, Refused };

struct ChangeRecord {
    ChangeOutcome outcome = ChangeOutcome::Refused;
    std::string licence;                   // the licence's file name (UTF-8), "TALVO.LIC"
    std::string folder;                    // the licence folder, native (UTF-8)
    std::optional<std::uint64_t> size;     // the licence's bytes, when they were read
    std::optional<std::string> sha256;     // their SHA-256, 64 lowercase hexadecimal digits
    std::optional<std::string> askingUser; // who asked for it: a user ID or an account name
    std::string reason;                    // why a refusal was one (one line)
};

// "written", "replaced", "removed" or "refused".
const char* OutcomeWord(ChangeOutcome outcome) noexcept;

// The record as one line of text, for a log that takes text only.
std::string ChangeMessage(const ChangeRecord& record);

} // namespace installer
