#pragma once

// The Linux side of a test run under Wine: Wine cannot make symbolic links, FIFOs or re-pointed
// folders itself, so a Linux shell does, started as Wine starts a Linux program.

#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Elevation.h"
#include "UniqueHandle.h"

namespace on_linux {

inline constexpr ULONGLONG kDeadlineMilliseconds = 60000;

// Wine's drive Z: is the Linux root.
inline std::filesystem::path FromLinux(const std::string& path) {
    return std::filesystem::path("Z:" + path).make_preferred();
}

// True where there is a Linux side to run a shell on.
inline bool HasShell() {
    return std::filesystem::exists("Z:\\bin\\sh");
}

// Runs script with the Linux shell and waits until done exists, which the script makes last: a
// Linux program's handle cannot be waited for.
inline testing::AssertionResult RunOnLinux(const std::string& script,
                                           const std::filesystem::path& done) {
    std::wstring command = L"Z:\\bin\\sh -c " +
                           windowsplatform::QuoteArgument(std::filesystem::path(script).wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started) == FALSE) {
        return testing::AssertionFailure() << "no Linux shell: " << GetLastError();
    }
    const windowsplatform::UniqueHandle process(started.hProcess);
    const windowsplatform::UniqueHandle thread(started.hThread);
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMilliseconds;
    while (!std::filesystem::exists(done)) {
        if (GetTickCount64() >= deadline) {
            return testing::AssertionFailure() << "the shell did not finish: " << script;
        }
        Sleep(20);
    }
    return testing::AssertionSuccess();
}

} // namespace on_linux
