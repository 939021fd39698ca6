#include "OpenDialog.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include "pathtext/RuntimeError.h"

namespace windowsplatform {

namespace {

// The longest path that Windows accepts, in characters, and its terminating NUL.
constexpr DWORD kPathBufferSize = 32768;

// The common dialog component's error numbers.
constexpr int kDialogBufferTooSmall = 20476;
constexpr int kDialogInvalidFileName = 20477;
constexpr int kDialogFailure = -32768;

[[noreturn]] void RaiseDialogError(DWORD code) {
    switch (code) {
    case FNERR_BUFFERTOOSMALL:
        // Only a path longer than any that Windows can open comes here.
        throw pathtext::RuntimeError(kDialogBufferTooSmall, "The file name buffer is too small");
    case FNERR_INVALIDFILENAME:
        throw pathtext::RuntimeError(kDialogInvalidFileName, "Invalid file name");
    default:
        throw pathtext::RuntimeError(kDialogFailure, "The common dialog function failed");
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

std::optional<std::wstring> ShowOpenDialog(const std::wstring& title,
                                           const std::wstring& initialFolder,
                                           const std::wstring& filter) {
    std::wstring buffer(kPathBufferSize, L'\0');
    const std::wstring filterList = DialogFilter(filter);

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
    return buffer.substr(0, buffer.find(L'\0'));
}

} // namespace windowsplatform
