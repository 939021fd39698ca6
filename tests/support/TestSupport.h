#pragma once

// What every test suite needs: a temporary folder of its own, whole-file reads and writes, and
// the run-time error of a call.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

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

// The number of the run-time error that call raises, 0 when it raises none.
int ErrorNumberOf(const std::function<void()>& call);

// A run-time error as a test expects it: its number and its description.
struct ExpectedError {
    int number;
    const char* description;
};

// Success when call raises that run-time error, number and description alike.
testing::AssertionResult Raises(const ExpectedError& expected, const std::function<void()>& call);

} // namespace test_support
