#include "installer/ChangeRecord.h"

#include "installer/RecordText.h"

namespace installer {

const char* OutcomeWord(ChangeOutcome outcome) noexcept {
    switch (outcome) {
    case ChangeOutcome::Written:
        return "written";
    case ChangeOutcome::Replaced:
        return "replaced";
    case ChangeOutcome::Removed:
        return "removed";
    case ChangeOutcome::Refused:
        break;
    }
    return "refused";
}

ChangeRecord SafeRecord(const ChangeRecord& record, std::string_view alsoEscaped) {
    ChangeRecord safe = record;
    safe.licence = SafeRecordText(record.licence, alsoEscaped);
    safe.folder = SafeRecordText(record.folder, alsoEscaped);
    if (record.sha256) {
        safe.sha256 = SafeRecordText(*record.sha256, alsoEscaped);
    }
    for (AskingUser& asking : safe.askedBy) {
        asking.user = SafeRecordText(asking.user, alsoEscaped);
    }
    safe.reason = SafeRecordText(record.reason, alsoEscaped);
    return safe;
}

std::string ChangeMessage(const ChangeRecord& record) {
    std::string message = std::string("licence ") + record.licence + " in " + record.folder + ": " +
                          OutcomeWord(record.outcome);
    if (record.size) {
        message += ", " + std::to_string(*record.size) + " bytes";
    }
    if (record.sha256) {
        message += ", SHA-256 " + *record.sha256;
    }
    for (std::size_t index = 0; index < record.askedBy.size(); ++index) {
        message += index == 0 ? ", asked by " : ", ";
        message += record.askedBy[index].source + " " + record.askedBy[index].user;
    }
    if (!record.reason.empty()) {
        message += ": " + record.reason;
    }
    return message;
}

} // namespace installer
