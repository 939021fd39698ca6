#pragma once

// The record in the system's log of every change that this program makes with raised rights
// (as root, or elevated): each licence written, replaced or removed, and each refusal. Run with
// a user's own rights, the program records nothing: the change is that user's own.

#include <cstdint>
#include <optional>
#include <string>

#include "installer/ChangeRecord.h"

namespace cli {

class ChangeRecorder {
public:
    // Records nothing.
    ChangeRecorder() = default;

    // Records as program when this process runs with raised rights; the asking user is read once,
    // here (PKEXEC_UID or SUDO_UID on Linux, the token's account on Windows).
    static ChangeRecorder ForThisProcess(std::string program);

    bool active() const noexcept { return active_; }

    // Logs record with the asking user, its texts on one line each and cut at 1024 bytes; never
    // fails, and nothing when not active.
    void record(installer::ChangeRecord record) const noexcept;

    // The same for a licence of folder (the core's form), with reason for a refusal.
    void record(const std::u16string& folder, std::string licence, installer::ChangeOutcome outcome,
                std::string reason, std::optional<std::uint64_t> size = {},
                std::optional<std::string> sha256 = {}) const noexcept;

private:
    std::string program_;
    bool active_ = false;
    std::optional<std::string> askingUser_;
};

} // namespace cli
