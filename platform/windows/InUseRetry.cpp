#include "InUseRetry.h"

#include <windows.h>

#include "SystemError.h"

namespace windowsplatform {

namespace {

constexpr ULONGLONG kRetryMilliseconds = 1000;
constexpr DWORD kRetryPauseMilliseconds = 25;

} // namespace

void RetryWhileInUse(const std::function<bool()>& attempt) {
    const ULONGLONG start = GetTickCount64();
    while (!attempt()) {
        const DWORD error = GetLastError();
        const bool passing = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!passing || GetTickCount64() - start >= kRetryMilliseconds) {
            RaiseSystemError(error, MissingName::File);
        }
        Sleep(kRetryPauseMilliseconds);
    }
}

} // namespace windowsplatform
