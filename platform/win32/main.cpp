#include <windows.h>

#include "SystemLibraries.h"
#include "Win32Platform.h"
#include "installer/frmMain.h"

// The command line is ignored: one start is one installation attempt.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything can load a DLL: the dialog loads many.
    win32::LoadLibrariesFromSystem32Only();
    win32::Win32Platform platform;
    return installer::RunApplication(platform);
}
