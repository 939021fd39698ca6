/*
 * Exercises folder creation and the replacing copy against real files in a temporary folder. Tests
 * place their inputs with the fixture's helpers, make the call, then read the destination back and
 * list the folder, so a wrong result and a stray file both show. Where a failure is expected,
 * ErrorNumberOf turns the raised error into a number that can be compared, with 0 for success.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Files.h"
#include "TestSupport.h"
#include "installer/Errors.h"

namespace {

namespace fs = std::filesystem;
using test_support::ErrorNumberOf;

class FileOperationsTest : public testing::Test {
protected:
    std::wstring path(const std::wstring& name) const { return (folder_ / name).wstring(); }

    void write(const std::wstring& name, const std::string& content) const {
        test_support::WriteFile(folder_ / name, content);
    }

    std::string read(const std::wstring& name) const {
        return test_support::ReadFile(folder_ / name);
    }

    // Folders are listed as well as files. A set makes the comparison independent of the order in
    // which the directory is enumerated, and names keep the case they were stored with.
    std::set<std::wstring> names() const {
        std::set<std::wstring> result;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            result.insert(entry.path().filename().wstring());
        }
        return result;
    }

    test_support::TemporaryFolder temporaryFolder_;
    // Must stay declared after temporaryFolder_, because members are initialised in declaration
    // order and this one reads its path.
    const fs::path folder_ = temporaryFolder_.path();
};

TEST_F(FileOperationsTest, CreatesExactlyOneFolder) {
    EXPECT_EQ(ErrorNumberOf([&] { win32::CreateOneFolder(path(L"Tool")); }), 0);
    EXPECT_TRUE(fs::is_directory(folder_ / L"Tool"));

    EXPECT_EQ(ErrorNumberOf([&] { win32::CreateOneFolder(path(L"Tool")); }),
              installer::kFileAlreadyExists);
    // With two levels missing, the call has to fail rather than create the parent on the way.
    EXPECT_EQ(ErrorNumberOf([&] { win32::CreateOneFolder(path(L"Missing\\Tool")); }),
              installer::kPathNotFound);
    EXPECT_FALSE(fs::exists(folder_ / L"Missing"));
}

TEST_F(FileOperationsTest, CopiesTheBytes) {
    // The explicit length keeps the embedded zero, where a plain literal would end. The 18 bytes
    // include the literal's own terminating zero, so a zero at the end is covered too.
    const std::string content("licence\0\r\n\xff bytes", 18);
    write(L"talvo.lic", content);
    win32::CopyFileReplacing(path(L"talvo.lic"), path(L"TALVO.LIC.copy"));
    EXPECT_EQ(read(L"TALVO.LIC.copy"), content);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"talvo.lic", L"TALVO.LIC.copy"}));
}

TEST_F(FileOperationsTest, ReplacesAnEarlierFile) {
    write(L"new.lic", "second licence");
    // At 37 bytes against 14, the old content would leave a visible tail if it were overwritten in
    // place without being cut.
    write(L"TALVO.LIC", "first licence, longer than the second");
    win32::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC"));
    EXPECT_EQ(read(L"TALVO.LIC"), "second licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"new.lic", L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, CopyOntoItselfLosesNothing) {
    write(L"TALVO.LIC", "the only licence");
    // Source and destination are one file, so emptying the destination before reading the source
    // would destroy the only copy.
    win32::CopyFileReplacing(path(L"TALVO.LIC"), path(L"TALVO.LIC"));
    EXPECT_EQ(read(L"TALVO.LIC"), "the only licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AFailedCopyKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    write(L"TALVO.LIC", "first licence");
    EXPECT_EQ(
        ErrorNumberOf([&] { win32::CopyFileReplacing(path(L"gone.lic"), path(L"TALVO.LIC")); }),
        installer::kFileNotFound);
    EXPECT_EQ(read(L"TALVO.LIC"), "first licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AReadOnlyDestinationIsNotReplaced) {
    write(L"new.lic", "second licence");
    write(L"TALVO.LIC", "first licence");
    ASSERT_TRUE(SetFileAttributesW(path(L"TALVO.LIC").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(
        ErrorNumberOf([&] { win32::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC")); }),
        installer::kPermissionDenied);
    EXPECT_EQ(read(L"TALVO.LIC"), "first licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"new.lic", L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AMissingDestinationFolderIsAPathError) {
    write(L"talvo.lic", "licence");
    // The source exists here, so the number tells a missing folder apart from a missing file.
    EXPECT_EQ(ErrorNumberOf([&] {
                  win32::CopyFileReplacing(path(L"talvo.lic"), path(L"Missing\\TALVO.LIC"));
              }),
              installer::kPathNotFound);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"talvo.lic"}));
}

} // namespace
