/*
 * Checks how a program's folder is cut out of its path, first on fixed paths and then on the path
 * of the running test program, where the platform's answer must agree with the module file name.
 */
#include <gtest/gtest.h>

#include "ApplicationFolder.h"
#include "PathParts.h"
#include "WindowsPlatform.h"

namespace {

struct FolderCase {
    const wchar_t* filePath;
    const wchar_t* folder;
};

TEST(ApplicationFolderTest, FolderOfAProgramFile) {
    // A drive root keeps its backslash, since "C:" alone would mean something else, and a bare
    // file name gives an empty folder.
    const FolderCase cases[] = {
        {L"C:\\Apps\\Tool\\ApplyLic.exe", L"C:\\Apps\\Tool"},
        {L"C:\\ApplyLic.exe", L"C:\\"},
        {L"D:\\Program Files\\Tool 1.0\\ApplyLic.exe", L"D:\\Program Files\\Tool 1.0"},
        {L"\\\\server\\share\\dir\\ApplyLic.exe", L"\\\\server\\share\\dir"},
        {L"ApplyLic.exe", L""},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(windowsplatform::FolderOf(c.filePath), c.folder)
            << "file " << testing::PrintToString(std::wstring(c.filePath));
    }
}

TEST(ApplicationFolderTest, TheRunningProgramIsInTheApplicationFolder) {
    const std::wstring file = windowsplatform::ModuleFileName();
    const std::wstring name = L"\\windows_tests.exe";
    // Stops the test before the unsigned subtraction below could wrap around.
    ASSERT_GT(file.size(), name.size());
    EXPECT_EQ(file.substr(file.size() - name.size()), name);

    windowsplatform::WindowsPlatform platform;
    const std::u16string folder = platform.applicationFolder();
    // The name counts its leading backslash, so a path of 30 characters less these 18 leaves a
    // folder of 12.
    EXPECT_EQ(folder.size(), file.size() - name.size());
    EXPECT_NE(folder.back(), u'\\');
}

} // namespace
