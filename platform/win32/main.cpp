#include <windows.h>

#include "Win32Platform.h"
#include "installer/frmMain.h"

// The command line is ignored: one start is one installation attempt.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32::Win32Platform platform;
    return installer::RunApplication(platform);
}
