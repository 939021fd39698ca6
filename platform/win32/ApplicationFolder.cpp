#include "ApplicationFolder.h"

#include <windows.h>

#include "SystemError.h"

namespace win32 {

std::wstring ModuleFileName() {
    // GetModuleFileNameW truncates silently when the buffer is too small: grow it until the
    // result fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) {
            RaiseLastError();
        }
        if (length < size) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring FolderOfFile(const std::wstring& filePath) {
    const std::size_t separator = filePath.find_last_of(L'\\');
    if (separator == std::wstring::npos) {
        return std::wstring();
    }
    const bool driveRoot = separator > 0 && filePath[separator - 1] == L':';
    return filePath.substr(0, driveRoot ? separator + 1 : separator);
}

} // namespace win32
