#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LongPath.h"

namespace {

TEST(LongPathTest, FullPathsInTheFormWithoutLengthLimit) {
    const struct {
        const wchar_t* path;
        const wchar_t* extended;
    } cases[] = {
        {L"C:\\Apps\\Tool\\TALVO.LIC", L"\\\\?\\C:\\Apps\\Tool\\TALVO.LIC"},
        // The rules that the "\\?\" form skips are applied first.
        {L"C:\\Apps\\..\\Tool\\.\\TALVO.LIC", L"\\\\?\\C:\\Tool\\TALVO.LIC"},
        {L"C:/Apps/Tool/TALVO.LIC", L"\\\\?\\C:\\Apps\\Tool\\TALVO.LIC"},
        {L"C:\\Apps\\Tool.\\TALVO.LIC", L"\\\\?\\C:\\Apps\\Tool\\TALVO.LIC"},
        {L"\\\\server\\share\\Tool\\TALVO.LIC", L"\\\\?\\UNC\\server\\share\\Tool\\TALVO.LIC"},
        {L"\\\\?\\C:\\Apps\\TALVO.LIC", L"\\\\?\\C:\\Apps\\TALVO.LIC"},
        {L"\\\\?\\UNC\\server\\share\\TALVO.LIC", L"\\\\?\\UNC\\server\\share\\TALVO.LIC"},
        {L"\\\\.\\pipe\\talvo.lic", L"\\\\.\\pipe\\talvo.lic"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(windowsplatform::ExtendedLengthPath(test.path), test.extended)
            << testing::PrintToString(std::wstring(test.path));
    }
}

TEST(LongPathTest, LongPathsKeepEveryCharacter) {
    std::wstring path = L"C:\\Apps";
    for (int level = 0; level < 40; ++level) {
        path += L"\\Folder " + std::to_wstring(level) + L" with a long name";
    }
    ASSERT_GT(path.size(), 1000u);
    EXPECT_EQ(windowsplatform::ExtendedLengthPath(path + L"\\TALVO.LIC"),
              L"\\\\?\\" + path + L"\\TALVO.LIC");
}

TEST(LongPathTest, DevicesAreToldFromFiles) {
    const struct {
        const wchar_t* path;
        bool device;
    } cases[] = {
        {L"\\\\.\\pipe\\talvo.lic", true},
        {L"\\\\server\\pipe\\talvo.lic", true},
        {L"\\\\server\\PIPE\\talvo.lic", true},
        {L"\\\\server\\MailSlot\\talvo.lic", true},
        {L"\\\\?\\UNC\\server\\pipe\\talvo.lic", true},
        {L"\\\\.\\COM1", true},
        {L"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {L"C:\\Mail\\NUL", true}, // DOS device names are devices in any folder
        {L"C:\\Mail\\talvo.lic", false},
        {L"\\\\server\\share\\talvo.lic", false},
        {L"\\\\server\\pipes\\talvo.lic", false},
        {L"\\\\?\\C:\\Mail\\talvo.lic", false},
        {L"\\\\?\\UNC\\server\\share\\talvo.lic", false},
        {L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\talvo.lic", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(windowsplatform::IsDevicePath(test.path), test.device)
            << testing::PrintToString(std::wstring(test.path));
    }
}

} // namespace
