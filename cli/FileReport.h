#pragma once

// What the install and remove commands say about each file or product: a line of text, or a
// line of JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OneLine.h"

namespace cli {

enum class Result { Installed, Unchanged, WouldInstall, Removed, WouldRemove, Unknown, Failed };

struct FileReport {
    std::string file; // as the caller gave it: a licence file, or a product for remove
    Result result = Result::Failed;
    std::optional<std::string> product;
    std::optional<std::string> destination; // full native path
    std::optional<std::string> error;       // the reason, for unknown and failed files
};

// "installed", "unchanged", "would-install", "removed", "would-remove", "unknown" or "failed".
const char* ResultName(Result result) noexcept;

// Unknown and failed files are reported on standard error, the others on standard output.
bool IsProblem(Result result) noexcept;

// "installed: talvo.lic -> /opt/zav/TALVO.LIC (TALVO)" or "failed: x.lic: reason", as one line
// (OneLine) ending in "\n".
std::string TextLine(const FileReport& report);

// The remove command's line: "removed: TALVO: /opt/zav/TALVO.LIC", "unchanged: TALVO: no
// /opt/zav/TALVO.LIC to remove" or "failed: TALVO: reason", as one line ending in "\n".
std::string RemovalTextLine(const FileReport& report);

// One JSON object with the keys file, result, product, destination and error, with "\n". Bytes
// of a name that are not valid UTF-8 come out as U+FFFD.
std::string JsonLine(const FileReport& report);

// The exit status (ExitStatus.h): 3 when a file failed, otherwise 1 when a file was unknown,
// otherwise 0.
int ExitStatusFor(const std::vector<Result>& results) noexcept;

} // namespace cli
