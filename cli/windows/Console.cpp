#include "Console.h"

#include <windows.h>

#include <string>

#include "NativePath.h"
#include "ReadAndWrite.h"
#include "SystemText.h"

namespace cli {

namespace {

// A console shows UTF-16 text whatever its code page; a file or pipe gets the UTF-8 bytes.
void Write(DWORD which, std::string_view text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) {
        return;
    }
    DWORD mode = 0;
    if (GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != FALSE) {
        std::wstring wide;
        try {
            wide = windowsplatform::ToWide(CoreText(std::string(text)));
        } catch (...) {
            return;
        }
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    windowsplatform::WriteFully(handle, text.data(), text.size());
}

} // namespace

void WriteStandardOutput(std::string_view text) {
    Write(STD_OUTPUT_HANDLE, text);
}

void WriteStandardError(std::string_view text) {
    Write(STD_ERROR_HANDLE, text);
}

} // namespace cli
