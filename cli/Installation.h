#pragma once

// One call of the install command: each file is recognised with the window program's rules and
// copied into the licence folder with its copy, unless the destination holds the same bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ChangeRecords.h"
#include "FileReport.h"

namespace cli {

class Installation {
public:
    // licenceFolder: an existing folder in the core's form, ending in "\". Every licence written
    // and every refusal goes to recorder; nothing that changes nothing (a
    // dry run, an unchanged licence, a name that is no licence's) does.
    Installation(std::u16string licenceFolder, bool dryRun, ChangeRecorder recorder = {})
        : licenceFolder_(std::move(licenceFolder)), dryRun_(dryRun),
          recorder_(std::move(recorder)) {}

    // Installs one file (or, in a dry run, tells what would happen). Never raises: every
    // problem is in the report.
    FileReport install(const std::string& file);

private:
    // The record of a change, or of a refusal, in the licence folder: none in a dry run.
    void record(const FileReport& report, const std::string& licence,
                installer::ChangeOutcome outcome, std::optional<std::uint64_t> size = {},
                std::optional<std::string> sha256 = {}) const {
        if (!dryRun_) {
            recorder_.record(licenceFolder_, licence, outcome, report.error.value_or(""), size,
                             std::move(sha256));
        }
    }

    std::u16string licenceFolder_;
    bool dryRun_;
    ChangeRecorder recorder_;
    // The destinations of this call, each with the file that gave it first: a destination is
    // written once per call.
    std::map<std::u16string, std::string> claimed_;
};

} // namespace cli
