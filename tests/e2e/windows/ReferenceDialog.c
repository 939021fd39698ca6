/* What Wine loads whatever a program does: the least program that makes System32 the only place for
   DLLs first, as ApplyLic.exe does, and then shows the Open dialog with ApplyLic.exe's settings
   under a title of its own. A DLL that Wine takes from this program's folder too is Wine's doing,
   not ApplyLic.exe's.

   With "--search-own-folder" it skips SetDefaultDllDirectories and loads dwmapi.dll by name, as
   the programs once could: a planted dwmapi.dll must then load, which shows that the test can see
   a planted DLL at all. */
#include <windows.h>

#include <commdlg.h>

/* The parameters have the names of winbase.h's declaration: C has no unnamed ones. */
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR lpCmdLine, int nShowCmd) {
    static wchar_t file[32768];
    OPENFILENAMEW dialog = {0};
    (void)hInstance;
    (void)hPrevInstance;
    (void)nShowCmd;
    if (lstrcmpW(lpCmdLine, L"--search-own-folder") == 0) {
        return LoadLibraryW(L"dwmapi.dll") != NULL ? 0 : 1;
    }
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return 1;
    }
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = L"License File (*.Lic)\0*.Lic\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file / sizeof file[0];
    dialog.lpstrInitialDir = L"c:";
    dialog.lpstrTitle = L"Reference Open Dialog";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    return GetOpenFileNameW(&dialog) ? 0 : 2;
}
