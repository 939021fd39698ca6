#pragma once

// One call of the remove command: each named product's installed licence is removed from the
// licence folder. That licence is the product's name followed by ".LIC" (TALVO.LIC), the name
// under which the window program installs a licence file that ends in ".lic", in any letter case,
// as its Open dialog shows them. Other names in the folder (TALVO.OLD.LIC, the products' own
// files) are never touched.

#include <set>
#include <string>
#include <utility>

#include "ChangeRecords.h"
#include "FileReport.h"

namespace cli {

class Removal {
public:
    // licenceFolder: an existing folder in the core's form, ending in "\". Every licence removed
    // and every refusal goes to recorder; nothing that changes nothing (a
    // dry run, an unchanged licence, a name that is no licence's) does.
    Removal(std::u16string licenceFolder, bool dryRun, ChangeRecorder recorder = {})
        : licenceFolder_(std::move(licenceFolder)), dryRun_(dryRun),
          recorder_(std::move(recorder)) {}

    // Removes one product's licence (or, in a dry run, tells what would happen). Never raises:
    // every problem is in the report.
    FileReport remove(const std::string& product);

private:
    // The record of a removal, or of a refusal, in the licence folder: none in a dry run.
    void record(const FileReport& report, const std::string& licence,
                installer::ChangeOutcome outcome) const {
        if (!dryRun_) {
            recorder_.record(licenceFolder_, licence, outcome, report.error.value_or(""));
        }
    }

    std::u16string licenceFolder_;
    bool dryRun_;
    ChangeRecorder recorder_;
    // The licences this call removed (or would remove): named again, there is nothing left.
    std::set<std::u16string> removed_;
};

} // namespace cli
