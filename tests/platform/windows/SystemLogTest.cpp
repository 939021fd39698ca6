// The event log's messages as ApplyLicHelper.exe holds them, the message file that the MSI names
// for the event source: each event's text with its inserts.

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ApplyLicEvents.h"
#include "CommandLineSystem.h"
#include "NativePath.h"
#include "RecordTextCases.h"
#include "SystemLog.h"
#include "installer/ChangeRecord.h"

namespace {

struct LoadedModule {
    explicit LoadedModule(const wchar_t* path)
        : module(LoadLibraryExW(path, nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)),
          error(module == nullptr ? GetLastError() : ERROR_SUCCESS) {}
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    HMODULE module;
    DWORD error;
};

std::wstring Formatted(HMODULE module, DWORD eventId) {
    const std::array<const wchar_t*, 8> inserts = {
        L"TALVO.LIC",
        L"C:\\Program Files\\ZAV",
        L"3",
        L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
        L"HOST\\admin",
        L"not a licence's name",
        L"ApplyLicHelper.exe",
        L"HOST\\alice"};
    std::array<DWORD_PTR, inserts.size()> arguments{};
    for (std::size_t index = 0; index < inserts.size(); ++index) {
        arguments[index] = reinterpret_cast<DWORD_PTR>(inserts[index]);
    }
    std::array<wchar_t, 1024> text{};
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, module, eventId, 0x0409,
        text.data(), static_cast<DWORD>(text.size()), reinterpret_cast<va_list*>(arguments.data()));
    std::wstring message(text.data(), length);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return message;
}

// The helper, by its path relative to this test program.
std::wstring HelperPath() {
    std::array<wchar_t, MAX_PATH> self{};
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    std::wstring folder(self.data(), length);
    folder.erase(folder.find_last_of(L'\\') + 1);
    return folder + APPLYLIC_HELPER_RELATIVE_PATH;
}

TEST(SystemLogTest, TheHelperHoldsEachEventsMessage) {
    const LoadedModule helper(HelperPath().c_str());
    ASSERT_NE(helper.module, nullptr) << "error " << std::to_string(helper.error);
    const std::wstring sha256 = L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_WRITTEN),
              L"Licence TALVO.LIC written into C:\\Program Files\\ZAV by ApplyLicHelper.exe: 3 "
              L"bytes, SHA-256 " +
                  sha256 + L", asked by elevated account HOST\\admin, session user HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REPLACED),
              L"Licence TALVO.LIC replaced in C:\\Program Files\\ZAV by ApplyLicHelper.exe: 3 "
              L"bytes, SHA-256 " +
                  sha256 + L", asked by elevated account HOST\\admin, session user HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REMOVED),
              L"Licence TALVO.LIC removed from C:\\Program Files\\ZAV by ApplyLicHelper.exe: 3 "
              L"bytes, SHA-256 " +
                  sha256 + L", asked by elevated account HOST\\admin, session user HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REFUSED),
              L"Licence TALVO.LIC in C:\\Program Files\\ZAV refused by ApplyLicHelper.exe: not a "
              L"licence's name (3 bytes, SHA-256 " +
                  sha256 + L", asked by elevated account HOST\\admin, session user HOST\\alice).");
}

// Each insert in its safe form, with "%" escaped too: the shared cases in every text field.
TEST(SystemLogTest, EachInsertIsTheSafeText) {
    for (const record_text_cases::Case& test : record_text_cases::Cases()) {
        installer::ChangeRecord record;
        record.licence = test.given;
        record.folder = test.given;
        record.askedBy = {{"elevated account", "ELEVATED_ACCOUNT", test.given},
                          {"session user", "SESSION_USER", test.given}};
        record.reason = test.given;
        const std::array<std::wstring, 8> inserts =
            windowsplatform::EventInserts("ApplyLicCli.exe", record);
        const std::wstring expected =
            test.eventLog.empty()
                ? L"-"
                : windowsplatform::ToWide(*windowsplatform::CoreText(test.eventLog));
        for (const std::size_t index : std::array<std::size_t, 5>{0, 1, 4, 5, 7}) {
            EXPECT_EQ(inserts.at(index), expected) << test.what << ", insert " << index + 1;
        }
        EXPECT_EQ(inserts[2], L"-");
        EXPECT_EQ(inserts[3], L"-");
        EXPECT_EQ(inserts[6], L"ApplyLicCli.exe");
    }
}

// The elevated account and the session's user, each in its own insert: here both are the user
// Wine runs as.
TEST(SystemLogTest, TheAskingUsersAreTheTokensAccountAndTheSessionsUser) {
    const std::vector<installer::AskingUser> users = windowsplatform::AskingUsers();
    ASSERT_EQ(users.size(), 2U);
    EXPECT_EQ(users[0].field, "ELEVATED_ACCOUNT");
    EXPECT_NE(users[0].user.find('\\'), std::string::npos) << users[0].user;
    EXPECT_EQ(users[1].field, "SESSION_USER");
    EXPECT_FALSE(users[1].user.empty());
}

} // namespace
