#pragma once

// What every test suite needs: a temporary folder of its own, whole-file reads and writes, a
// folder's files, and a read-only file. What a call raised is in Raised.h.

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

// A new folder under the system's temporary folder, removed with everything in it when the
// owner goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

// Writes bytes as the whole file, creating missing folders; throws when it cannot.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The whole file's bytes; throws when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The path as the command line would name it: UTF-8.
std::string Utf8(const std::filesystem::path& path);

// Every name in folder (UTF-8) with its bytes, "<folder>" for a folder and "<not a file>" for
// anything else; a temporary file left behind shows.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);

// Takes every write permission bit away: read-only for root too (on Windows: the read-only
// attribute; under Wine, no write permission bit on the Linux side).
void MakeReadOnly(const std::filesystem::path& file);

} // namespace test_support
