#pragma once

// The record in the system's log of every change that this program makes with raised rights
// (as root, or elevated): each licence written, replaced or removed, and each refusal. Run with
// a user's own rights, the program records nothing: the change is that user's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/ChangeRecord.h"

namespace cli {

class ChangeRecorder {
public:
    // Records nothing.
    ChangeRecorder() = default;

    // Records as program when this process runs with raised rights; who asked is read once, here
    // (on Linux the login user ID, PKEXEC_UID and SUDO_UID; on Windows the elevated account and
    // the user of the session the program runs in).
    static ChangeRecorder ForThisProcess(std::string program);

    bool active() const noexcept { return active_; }

    // Logs record with who asked (the system's log makes each text safe: SafeRecordText); never
    // fails, and nothing when not active.
    void record(installer::ChangeRecord record) const noexcept;

    // The same for a licence of folder (the core's form), with reason for a refusal.
    void record(const std::u16string& folder, std::string licence, installer::ChangeOutcome outcome,
                std::string reason, std::optional<std::uint64_t> size = {},
                std::optional<std::string> sha256 = {}) const noexcept;

private:
    std::string program_;
    bool active_ = false;
    std::vector<installer::AskingUser> askedBy_;
};

} // namespace cli
