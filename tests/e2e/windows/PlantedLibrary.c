/* A DLL planted beside a copy of a program under the name of a DLL that the program loads: it does
   nothing, its loading is what the test looks for (in Wine's +loaddll trace). */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
