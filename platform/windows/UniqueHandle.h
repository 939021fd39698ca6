/*
 * Move-only ownership of a Win32 handle. Closing by hand, by move assignment or by the destructor
 * goes through reset, which leaves the object empty or holding its next handle.
 */
#pragma once

// Owns a kernel handle and closes it once.

#include <windows.h>

#include <utility>

namespace windowsplatform {

class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.handle_, INVALID_HANDLE_VALUE));
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }

    HANDLE get() const noexcept { return handle_; }
    // Both values count as empty because Win32 is not uniform: CreateFileW fails with
    // INVALID_HANDLE_VALUE, other calls with null.
    bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

    // Closes the handle; false (with the last error set) when closing failed.
    bool close() noexcept { return reset(); }

private:
    // The old handle is forgotten even when CloseHandle fails, so the destructor does not try it
    // again. With nothing to close the result is true.
    bool reset(HANDLE next = INVALID_HANDLE_VALUE) noexcept {
        bool closed = true;
        if (valid()) {
            closed = CloseHandle(handle_) != FALSE;
        }
        handle_ = next;
        return closed;
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace windowsplatform
