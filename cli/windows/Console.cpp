#include "Console.h"

#include <windows.h>

#include <string>

#include "ReadAndWrite.h"

namespace cli {

namespace {

// The text for a console: bytes that are not UTF-8 (an argument that was no valid UTF-16) show as
// U+FFFD rather than losing the line.
std::wstring ShownText(std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// A console shows UTF-16 text whatever its code page; a file or pipe gets the UTF-8 bytes.
void Write(DWORD which, std::string_view text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) {
        return;
    }
    DWORD mode = 0;
    if (GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != FALSE) {
        const std::wstring wide = ShownText(text);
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
