#include "ChangeRecords.h"

#include <utility>

#include "OneLine.h"
#include "SystemFiles.h"

namespace cli {

ChangeRecorder ChangeRecorder::ForThisProcess(std::string program) {
    ChangeRecorder recorder;
    recorder.active_ = platform::RunningWithRaisedRights();
    if (recorder.active_) {
        recorder.program_ = std::move(program);
        recorder.askingUser_ = platform::AskingUser();
    }
    return recorder;
}

void ChangeRecorder::record(installer::ChangeRecord record) const noexcept {
    if (!active_) {
        return;
    }
    try {
        // A name the caller chose may hold a line break: it must not forge a line of the log.
        record.licence = OneLine(record.licence);
        record.reason = OneLine(record.reason);
        record.askingUser = askingUser_;
        platform::RecordChange(program_, record);
    } catch (...) {
        // The record is lost; the change stands as it is.
    }
}

} // namespace cli
