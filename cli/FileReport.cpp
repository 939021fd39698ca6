#include "FileReport.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ExitStatus.h"

namespace cli {

const char* ResultName(Result result) noexcept {
    switch (result) {
    case Result::Installed:
        return "installed";
    case Result::Unchanged:
        return "unchanged";
    case Result::WouldInstall:
        return "would-install";
    case Result::Removed:
        return "removed";
    case Result::WouldRemove:
        return "would-remove";
    case Result::Unknown:
        return "unknown";
    case Result::Failed:
        break;
    }
    return "failed";
}

bool IsProblem(Result result) noexcept {
    return result == Result::Unknown || result == Result::Failed;
}

std::string TextLine(const FileReport& report) {
    std::string line = std::string(ResultName(report.result)) + ": " + report.file;
    if (IsProblem(report.result)) {
        line += ": " + report.error.value_or("");
    } else {
        line += " -> " + report.destination.value_or("") + " (" + report.product.value_or("") + ")";
    }
    return OneLine(line) + "\n";
}

std::string RemovalTextLine(const FileReport& report) {
    std::string line = std::string(ResultName(report.result)) + ": " + report.file + ": ";
    if (IsProblem(report.result)) {
        line += report.error.value_or("");
    } else if (report.result == Result::Unchanged) {
        line += "no " + report.destination.value_or("") + " to remove";
    } else {
        line += report.destination.value_or("");
    }
    return OneLine(line) + "\n";
}

std::string JsonLine(const FileReport& report) {
    const auto valueOrNull = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json object;
    object["file"] = report.file;
    object["result"] = ResultName(report.result);
    object["product"] = valueOrNull(report.product);
    object["destination"] = valueOrNull(report.destination);
    object["error"] = valueOrNull(report.error);
    // A Linux file name may be any bytes: those that are not UTF-8 become U+FFFD instead of
    // making the output invalid.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

int ExitStatusFor(const std::vector<Result>& results) noexcept {
    if (std::find(results.begin(), results.end(), Result::Failed) != results.end()) {
        return kExitFailed;
    }
    if (std::find(results.begin(), results.end(), Result::Unknown) != results.end()) {
        return kExitUnknownFile;
    }
    return kExitSuccess;
}

} // namespace cli
