#pragma once

// What the command-line tests share: UTF-8 names of paths and a folder's files.

#include <filesystem>
#include <map>
#include <string>

namespace cli_test {

// The path as the command line would name it: UTF-8.
std::string Utf8(const std::filesystem::path& path);

// Every file in folder (names in UTF-8) with its bytes; a temporary file left behind shows.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);

// Takes the write permission away (on Windows: sets the read-only attribute).
void MakeReadOnly(const std::filesystem::path& file);

} // namespace cli_test
