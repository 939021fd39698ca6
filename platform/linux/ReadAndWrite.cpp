#include "ReadAndWrite.h"

#include <cerrno>

#include <unistd.h>

#include "SystemError.h"

namespace linuxplatform {

std::size_t ReadUpTo(int descriptor, char* buffer, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        const ssize_t count = ::read(descriptor, buffer + total, size - total);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            RaiseLastError(MissingName::File);
        }
        total += static_cast<std::size_t>(count);
    }
    return total;
}

bool WriteFully(int descriptor, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void WriteAll(int descriptor, const char* data, std::size_t size) {
    if (!WriteFully(descriptor, data, size)) {
        RaiseLastError(MissingName::Path);
    }
}

} // namespace linuxplatform
