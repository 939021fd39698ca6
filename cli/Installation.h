#pragma once

// One call of the install command: each file is recognised with the window program's rules and
// copied into the licence folder with its copy, unless the destination holds the same bytes.

#include <map>
#include <string>

#include "FileReport.h"

namespace cli {

class Installation {
public:
    // licenceFolder: an existing folder in the core's form, ending in "\".
    Installation(std::u16string licenceFolder, bool dryRun)
        : licenceFolder_(std::move(licenceFolder)), dryRun_(dryRun) {}

    // Installs one file (or, in a dry run, tells what would happen). Never raises: every
    // problem is in the report.
    FileReport install(const std::string& file);

private:
    std::u16string licenceFolder_;
    bool dryRun_;
    // The destinations of this call, each with the file that gave it first: a destination is
    // written once per call.
    std::map<std::u16string, std::string> claimed_;
};

} // namespace cli
