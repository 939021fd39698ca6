#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Files.h"
#include "installer/Errors.h"

namespace {

namespace fs = std::filesystem;

class FileOperationsTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  (L"applylic-win32-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(GetTickCount64()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder_, ignored);
    }

    std::wstring path(const std::wstring& name) const { return (folder_ / name).wstring(); }

    void write(const std::wstring& name, const std::string& content) const {
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

    std::string read(const std::wstring& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::set<std::wstring> names() const {
        std::set<std::wstring> result;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            result.insert(entry.path().filename().wstring());
        }
        return result;
    }

    // The error number that action raises; 0 when it raises none.
    template <typename Action> static int errorOf(Action action) {
        try {
            action();
        } catch (const installer::RuntimeError& error) {
            return error.number();
        }
        return 0;
    }

    fs::path folder_;
};

TEST_F(FileOperationsTest, CreatesExactlyOneFolder) {
    EXPECT_EQ(errorOf([&] { win32::CreateOneFolder(path(L"Tool")); }), 0);
    EXPECT_TRUE(fs::is_directory(folder_ / L"Tool"));

    EXPECT_EQ(errorOf([&] { win32::CreateOneFolder(path(L"Tool")); }),
              installer::kFileAlreadyExists);
    EXPECT_EQ(errorOf([&] { win32::CreateOneFolder(path(L"Missing\\Tool")); }),
              installer::kPathNotFound);
    EXPECT_FALSE(fs::exists(folder_ / L"Missing"));
}

TEST_F(FileOperationsTest, CopiesTheBytes) {
    const std::string content("licence\0\r\n\xff bytes", 18);
    write(L"talvo.lic", content);
    win32::CopyFileReplacing(path(L"talvo.lic"), path(L"TALVO.LIC.copy"));
    EXPECT_EQ(read(L"TALVO.LIC.copy"), content);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"talvo.lic", L"TALVO.LIC.copy"}));
}

TEST_F(FileOperationsTest, ReplacesAnEarlierFile) {
    write(L"new.lic", "second licence");
    write(L"TALVO.LIC", "first licence, longer than the second");
    win32::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC"));
    EXPECT_EQ(read(L"TALVO.LIC"), "second licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"new.lic", L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, CopyOntoItselfLosesNothing) {
    write(L"TALVO.LIC", "the only licence");
    win32::CopyFileReplacing(path(L"TALVO.LIC"), path(L"TALVO.LIC"));
    EXPECT_EQ(read(L"TALVO.LIC"), "the only licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AFailedCopyKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    write(L"TALVO.LIC", "first licence");
    EXPECT_EQ(errorOf([&] { win32::CopyFileReplacing(path(L"gone.lic"), path(L"TALVO.LIC")); }),
              installer::kFileNotFound);
    EXPECT_EQ(read(L"TALVO.LIC"), "first licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AReadOnlyDestinationIsNotReplaced) {
    write(L"new.lic", "second licence");
    write(L"TALVO.LIC", "first licence");
    ASSERT_TRUE(SetFileAttributesW(path(L"TALVO.LIC").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(errorOf([&] { win32::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC")); }),
              installer::kPermissionDenied);
    EXPECT_EQ(read(L"TALVO.LIC"), "first licence");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"new.lic", L"TALVO.LIC"}));
}

TEST_F(FileOperationsTest, AMissingDestinationFolderIsAPathError) {
    write(L"talvo.lic", "licence");
    EXPECT_EQ(
        errorOf([&] { win32::CopyFileReplacing(path(L"talvo.lic"), path(L"Missing\\TALVO.LIC")); }),
        installer::kPathNotFound);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"talvo.lic"}));
}

} // namespace
