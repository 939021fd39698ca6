#include "installer/ChangeRecord.h"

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

std::string ChangeMessage(const ChangeRecord& record) {
    std::string message = std::string("licence ") + record.licence + " in " + record.folder + ": " +
                          OutcomeWord(record.outcome);
    if (record.size) {
        message += ", " + std::to_string(*record.size) + " bytes";
    }
    if (record.sha256) {
        message += ", SHA-256 " + *record.sha256;
    }
    if (record.askingUser) {
        message += ", asked by " + *record.askingUser;
    }
    if (!record.reason.empty()) {
        message += ": " + record.reason;
    }
    return message;
}

} // namespace installer
