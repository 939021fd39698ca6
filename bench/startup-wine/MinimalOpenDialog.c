/* The floor for the start-up figure: a Windows program that only shows the Open dialog, with the
   same settings as ApplyLic.exe, and ends. */
#include <windows.h>

#include <commdlg.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    static wchar_t file[32768];
    OPENFILENAMEW dialog = {0};
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = L"License File (*.Lic)\0*.Lic\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file / sizeof file[0];
    dialog.lpstrInitialDir = L"c:";
    dialog.lpstrTitle = L"Apply ZAV Licenses <1.0.1> - Indicate License File Location";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    return GetOpenFileNameW(&dialog) ? 0 : 2;
}
