// Ctrl+C on the console of ApplyLicCli.exe while it copies a licence: the event waits until the
// licence is in place, recorded and reported, and then ends the program as the system's own
// handler would. Run under Wine, which delivers a console's Ctrl+C to the programs on a console
// that the test makes for itself (not to a program of another process group, and not on the
// console that the test run starts it with).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Elevation.h"
#include "TestSupport.h"
#include "UniqueHandle.h"

namespace {

namespace fs = std::filesystem;
using test_support::Utf8;

constexpr auto kDeadline = std::chrono::seconds(60);

fs::path BuiltProgram() {
    std::wstring module(MAX_PATH, L'\0');
    module.resize(GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size())));
    return (fs::path(module).parent_path() / APPLYLIC_CLI_RELATIVE_PATH).lexically_normal();
}

// The test's own Ctrl+C handler: it stays while the program it sends Ctrl+C to ends.
BOOL WINAPI IgnoreEvent(DWORD /*event*/) {
    return TRUE;
}

bool HoldsTemporaryFile(const fs::path& folder) {
    return std::ranges::any_of(
        fs::directory_iterator(folder), [](const fs::directory_entry& entry) {
            return entry.path().filename().wstring().starts_with(L"~ApplyLic-");
        });
}

class ConsoleEventTest : public testing::Test {
protected:
    ConsoleEventTest() {
        fs::create_directories(product_);
        fs::create_directories(incoming_);
        fs::copy_file(BuiltProgram(), program_);
        // A console of the test's own, which the program shares.
        FreeConsole();
        consoleMade_ = AllocConsole() != FALSE;
        SetConsoleCtrlHandler(IgnoreEvent, TRUE);
    }
    ~ConsoleEventTest() override {
        SetConsoleCtrlHandler(IgnoreEvent, FALSE);
        FreeConsole();
    }

    test_support::TemporaryFolder temporary_;
    const fs::path product_ = temporary_.path() / "product";
    const fs::path incoming_ = temporary_.path() / "incoming";
    const fs::path program_ = product_ / "ApplyLicCli.exe";
    bool consoleMade_ = false;
};

TEST_F(ConsoleEventTest, CtrlCDuringTheCopyActsOnceTheLicenceIsInPlaceAndReported) {
    ASSERT_TRUE(consoleMade_) << GetLastError();
    // Large, so that the copy takes long enough to be seen.
    std::string licence(std::size_t{16} * 1000 * 1000, '\0');
    for (std::size_t index = 0; index < licence.size(); ++index) {
        licence[index] = static_cast<char>((index * 7 + index / 251) % 256);
    }
    test_support::WriteFile(incoming_ / "talvo.lic", licence);
    test_support::WriteFile(product_ / "TALVO.LIC", "the earlier licence");
    const fs::path outputFile = temporary_.path() / "stdout";

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    windowsplatform::UniqueHandle output(CreateFileW(outputFile.c_str(), GENERIC_WRITE,
                                                     FILE_SHARE_READ, &inherited, CREATE_NEW,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(output.get(), INVALID_HANDLE_VALUE) << GetLastError();
    std::wstring commandLine = windowsplatform::QuoteArgument(program_.wstring()) + L" install " +
                               windowsplatform::QuoteArgument((incoming_ / "talvo.lic").wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    // On the test's console: the Ctrl+C reaches it.
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process))
        << GetLastError();
    const windowsplatform::UniqueHandle processHandle(process.hProcess);
    const windowsplatform::UniqueHandle threadHandle(process.hThread);
    output.close();

    // Once its temporary file exists the program holds the console's events.
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    bool copying = false;
    while (!copying && std::chrono::steady_clock::now() < end &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        copying = HoldsTemporaryFile(product_);
        if (!copying) {
            std::this_thread::yield();
        }
    }
    ASSERT_TRUE(copying) << "the copy ended before its temporary file was seen";
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();

    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // Ended by the Ctrl+C, as the system's handler ends a program, but only once it was done.
    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    EXPECT_TRUE(test_support::ReadFile(product_ / "TALVO.LIC") == licence)
        << "not the whole new licence";
    EXPECT_FALSE(HoldsTemporaryFile(product_));
    // Its line comes after its record in the event log: both were written.
    EXPECT_EQ(test_support::ReadFile(outputFile), "installed: " + Utf8(incoming_ / "talvo.lic") +
                                                      " -> " + Utf8(product_ / "TALVO.LIC") +
                                                      " (TALVO)\n");
}

} // namespace
