#pragma once

// What the install command says about each file: a line of text, or a line of JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OneLine.h"

namespace cli {

enum class Result { Installed, Unchanged, WouldInstall, Unknown, Failed };

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;     // every file installed, unchanged or would-install
inline constexpr int kExitUnknownFile = 1; // at least one unknown file, none failed
inline constexpr int kExitUsage = 2;       // the command line is wrong
inline constexpr int kExitFailed = 3;      // at least one file (or the licence folder) failed

struct FileReport {
    std::string file; // as the caller gave it
    Result result = Result::Failed;
    std::optional<std::string> product;
    std::optional<std::string> destination; // full native path
    std::optional<std::string> error;       // the reason, for unknown and failed files
};

// "installed", "unchanged", "would-install", "unknown" or "failed".
const char* ResultName(Result result) noexcept;

// Unknown and failed files are reported on standard error, the others on standard output.
bool IsProblem(Result result) noexcept;

// "installed: talvo.lic -> /opt/zav/TALVO.LIC (TALVO)" or "failed: x.lic: reason", as one line
// (OneLine) ending in "\n".
std::string TextLine(const FileReport& report);

// One JSON object with the keys file, result, product, destination and error, with "\n". Bytes
// of a name that are not valid UTF-8 come out as U+FFFD.
std::string JsonLine(const FileReport& report);

// 3 when a file failed, otherwise 1 when a file was unknown, otherwise 0.
int ExitStatusFor(const std::vector<Result>& results) noexcept;

} // namespace cli
