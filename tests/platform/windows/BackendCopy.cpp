// Test tool: one copy through the Win32 backend, for tests that act on the copy from outside
// (from Linux, under Wine). The exit status is the run-time error number, 0 when it succeeded.
//
//   BackendCopy.exe <source> <destination>

#include <windows.h>

#include "Files.h"
#include "installer/Errors.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return 255;
    }
    try {
        windowsplatform::CopyFileReplacing(argv[1], argv[2]);
    } catch (const installer::RuntimeError& error) {
        return error.number();
    }
    return 0;
}
