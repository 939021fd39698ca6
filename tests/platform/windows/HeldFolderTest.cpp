// A held folder with a file kept in it, attacked through the system: while it is held, neither
// can be renamed, moved or removed, so the folder can neither be put aside nor emptied to be
// made a junction; once it is let go, each attack works.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "HeldFolder.h"
#include "TestSupport.h"
#include "UniqueHandle.h"

namespace {

namespace fs = std::filesystem;

struct Attack {
    const char* what;
    std::function<bool()> act;
};

TEST(HeldFolderTest, NeitherTheFolderNorAKeptFileCanBeMovedOrRemovedWhileItIsHeld) {
    const test_support::TemporaryFolder temporary;
    const std::wstring folder = (temporary.path() / L"Tool").wstring();
    const std::wstring kept = folder + L"\\ApplyLicHelper.exe";
    const std::wstring aside = (temporary.path() / L"Tool.aside").wstring();
    const std::wstring outside = (temporary.path() / L"ApplyLicHelper.exe").wstring();
    test_support::WriteFile(kept, "the program");
    const Attack attacks[] = {
        {"rename the folder", [&] { return MoveFileW(folder.c_str(), aside.c_str()) != FALSE; }},
        {"open the folder for deletion",
         [&] {
             return windowsplatform::UniqueHandle(
                        CreateFileW(folder.c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr))
                 .valid();
         }},
        {"move the kept file out",
         [&] { return MoveFileW(kept.c_str(), outside.c_str()) != FALSE; }},
        {"remove the kept file", [&] { return DeleteFileW(kept.c_str()) != FALSE; }},
    };

    std::optional<windowsplatform::HeldFolder> held(std::in_place, folder);
    held->keep(L"ApplyLicHelper.exe");
    for (const Attack& attack : attacks) {
        EXPECT_FALSE(attack.act()) << attack.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << attack.what;
    }
    EXPECT_EQ(test_support::ReadFile(kept), "the program");

    held.reset();
    EXPECT_TRUE(attacks[2].act()) << attacks[2].what;
    EXPECT_TRUE(attacks[0].act()) << attacks[0].what;
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
