#include "ChangeRecords.h"

#include <string>
#include <utility>

#include "SystemFiles.h"

namespace cli {

ChangeRecorder ChangeRecorder::ForThisProcess(std::string program) {
    ChangeRecorder recorder;
    recorder.active_ = platform::RunningWithRaisedRights();
    if (recorder.active_) {
        recorder.program_ = std::move(program);
        recorder.askedBy_ = platform::AskingUsers();
    }
    return recorder;
}

void ChangeRecorder::record(installer::ChangeRecord record) const noexcept {
    if (!active_) {
        return;
    }
    try {
        record.askedBy = askedBy_;
        platform::RecordChange(program_, record);
    } catch (...) {
        // The record is lost; the change stands as it is.
    }
}

void ChangeRecorder::record(const std::u16string& folder, std::string licence,
                            installer::ChangeOutcome outcome, std::string reason,
                            std::optional<std::uint64_t> size,
                            std::optional<std::string> sha256) const noexcept {
    if (!active_) {
        return;
    }
    try {
        installer::ChangeRecord change;
        change.outcome = outcome;
        change.licence = std::move(licence);
        change.folder = platform::NativeText(folder);
        change.size = size;
        change.sha256 = std::move(sha256);
        change.reason = std::move(reason);
        record(std::move(change));
    } catch (...) {
        // The record is lost; the change stands as it is.
    }
}

} // namespace cli
