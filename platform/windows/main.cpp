#include <windows.h>

#include "SystemLibraries.h"
#include "WindowsPlatform.h"
#include "installer/frmMain.h"

// The command line is ignored: one start is one installation attempt.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    // Before anything can load a DLL: the dialog loads many.
    windowsplatform::LoadLibrariesFromSystem32Only();
    windowsplatform::WindowsPlatform platform;
    return installer::RunApplication(platform);
}
