#include <windows.h>

#include "WindowsPlatform.h"
#include "installer/frmMain.h"

// The command line is ignored: one start is one installation attempt.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    windowsplatform::WindowsPlatform platform;
    return installer::RunApplication(platform);
}
