#include "OpenDialog.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include "NativePath.h"
#include "installer/Errors.h"

namespace windowsplatform {

namespace {

// The longest path that Windows accepts, in characters, and its terminating NUL.
constexpr DWORD kPathBufferSize = 32768;

[[noreturn]] void RaiseDialogError(DWORD code) {
    switch (code) {
    case FNERR_BUFFERTOOSMALL:
        // Only a path longer than any that Windows can open comes here.
        throw installer::DialogFailure(installer::DialogFault::BufferTooSmall);
    case FNERR_INVALIDFILENAME:
        throw installer::DialogFailure(installer::DialogFault::InvalidFileName);
    default:
        throw installer::DialogFailure(installer::DialogFault::Failed);
    }
}

} // namespace

std::wstring DialogFilter(const std::wstring& barSeparated) {
    std::wstring filter = barSeparated;
    for (wchar_t& c : filter) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    filter.push_back(L'\0'); // with the string's own terminator, the list ends in two NULs
    return filter;
}

std::optional<std::u16string> ShowOpenDialog(const installer::OpenDialogSettings& settings) {
    const std::wstring title = ToWide(settings.dialogTitle);
    const std::wstring initialFolder = ToWide(settings.initialFolder);
    const std::wstring filterList = DialogFilter(ToWide(settings.filter));
    std::wstring buffer(kPathBufferSize, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    // No owner: an unowned dialog is a top-level window of its own, so it gets a taskbar button
    // and takes the foreground that Windows grants the first window of a process the user just
    // started. An owner that is never shown would hide the dialog's button along with its own.
    dialog.hwndOwner = nullptr;
    dialog.lpstrFilter = filterList.empty() ? nullptr : filterList.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = kPathBufferSize;
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;

    if (GetOpenFileNameW(&dialog) == FALSE) {
        const DWORD error = CommDlgExtendedError();
        if (error == 0) {
            return std::nullopt; // cancelled
        }
        RaiseDialogError(error);
    }
    return FromWide(buffer.substr(0, buffer.find(L'\0')));
}

} // namespace windowsplatform
