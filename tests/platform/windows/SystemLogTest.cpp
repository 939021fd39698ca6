// The event log's messages as ApplyLicHelper.exe holds them, the message file that the MSI names
// for the event source: each event's text with its inserts.

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "ApplyLicEvents.h"
#include "SystemLog.h"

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
    const std::array<const wchar_t*, 7> inserts = {
        L"TALVO.LIC",
        L"C:\\Program Files\\ZAV",
        L"3",
        L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
        L"HOST\\alice",
        L"not a licence's name",
        L"ApplyLicHelper.exe"};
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
                  sha256 + L", asked by HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REPLACED),
              L"Licence TALVO.LIC replaced in C:\\Program Files\\ZAV by ApplyLicHelper.exe: 3 "
              L"bytes, SHA-256 " +
                  sha256 + L", asked by HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REMOVED),
              L"Licence TALVO.LIC removed from C:\\Program Files\\ZAV by ApplyLicHelper.exe: 3 "
              L"bytes, SHA-256 " +
                  sha256 + L", asked by HOST\\alice.");
    EXPECT_EQ(Formatted(helper.module, MSG_LICENCE_REFUSED),
              L"Licence TALVO.LIC in C:\\Program Files\\ZAV refused by ApplyLicHelper.exe: not a "
              L"licence's name (3 bytes, SHA-256 " +
                  sha256 + L", asked by HOST\\alice).");
}

TEST(SystemLogTest, TheAskingUserIsThisProcesssAccount) {
    const std::optional<std::string> user = windowsplatform::AskingUser();
    ASSERT_TRUE(user.has_value());
    EXPECT_NE(user->find('\\'), std::string::npos) << *user;
}

} // namespace
