// Test tool: holds a file open the way an antivirus or a search indexer does for a moment (read
// access, sharing reading and writing but not deleting, so that it cannot be replaced), says
// "held" on its standard output, and lets go after the given milliseconds, or never ("forever").
//
//   HoldFile.exe <path> <milliseconds | forever>

#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return 2;
    }
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);
    const std::wstring time = argv[2];
    Sleep(time == L"forever" ? INFINITE : static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
    CloseHandle(file);
    return 0;
}
