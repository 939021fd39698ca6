#include "ChangeRecords.h"

#include <cstddef>
#include <string>
#include <utility>

#include "OneLine.h"
#include "SystemFiles.h"

namespace cli {

namespace {

// Longer texts are cut: a caller's name of any length (a refusal quotes it) must not make a
// record the log cannot take in one message.
constexpr std::size_t kLongestText = 1024;

std::string Bounded(const std::string& text) {
    std::string line = OneLine(text);
    if (line.size() > kLongestText) {
        std::size_t end = kLongestText;
        // Not inside a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
            --end;
        }
        line.resize(end);
    }
    return line;
}

} // namespace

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
        record.licence = Bounded(record.licence);
        record.reason = Bounded(record.reason);
        record.askingUser = askingUser_;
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
