#include "ReadAndWrite.h"

#include <algorithm>

#include "SystemError.h"

namespace windowsplatform {

namespace {

// One call reads or writes at most this much: its count is a DWORD.
DWORD CallSize(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, kChunkSize));
}

} // namespace

std::size_t ReadUpTo(HANDLE file, char* buffer, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        DWORD read = 0;
        if (ReadFile(file, buffer + total, CallSize(size - total), &read, nullptr) == FALSE) {
            RaiseLastError(MissingName::File);
        }
        if (read == 0) {
            break;
        }
        total += read;
    }
    return total;
}

bool WriteFully(HANDLE file, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        DWORD written = 0;
        if (WriteFile(file, data, CallSize(size), &written, nullptr) == FALSE) {
            return false;
        }
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void WriteAll(HANDLE file, const char* data, std::size_t size) {
    if (!WriteFully(file, data, size)) {
        RaiseLastError(MissingName::File);
    }
}

} // namespace windowsplatform
