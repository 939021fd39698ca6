#pragma once

// The command line, read with CLI11:
//   applylic-cli install [--licence-folder DIR] [--dry-run] [--json] FILE...
//   applylic-cli remove [--licence-folder DIR] [--dry-run] [--json] PRODUCT...
//   applylic-cli list [--licence-folder DIR] [--product PRODUCT] [--json]
//   applylic-cli write-licence NAME --size BYTES      (Windows: --base64 TEXT)
//   applylic-cli --help | --version

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "WriteLicence.h"

namespace cli {

struct InstallRequest {
    std::vector<std::string> files;
    std::optional<std::string> licenceFolder;
    bool dryRun = false;
    bool json = false;
};

struct RemoveRequest {
    std::vector<std::string> products; // as given: TALVO, VELDORAN or SOLAN2VIRK in any case
    std::optional<std::string> licenceFolder;
    bool dryRun = false;
    bool json = false;
};

struct ListRequest {
    std::optional<std::string> licenceFolder;
    std::optional<std::u16string> product; // in upper case: TALVO, VELDORAN or SOLAN2VIRK
    bool json = false;
};

// Help or version: shown on standard output, exit status 0.
struct TextToShow {
    std::string text;
};

// A wrong command line: the message (with "\n") goes to standard error, exit status 2.
struct UsageError {
    std::string message;
};

using Command = std::variant<InstallRequest, RemoveRequest, ListRequest, WriteLicenceRequest,
                             TextToShow, UsageError>;

// arguments: the command line without the program's name, in UTF-8.
Command ParseCommandLine(const std::string& programName, const std::vector<std::string>& arguments);

} // namespace cli
