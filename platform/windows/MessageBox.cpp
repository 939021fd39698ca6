#include "MessageBox.h"

#include <windows.h>

#include "SystemError.h"

namespace windowsplatform {

void ShowMessage(const std::wstring& text, const std::wstring& caption, bool critical) {
    // No owner, as no window of the program is ever shown. MB_SETFOREGROUND: once the dialog has
    // closed, the process owns no window, and a new window is not brought to the front by itself.
    const UINT style = MB_OK | (critical ? MB_ICONSTOP : 0U) | MB_SETFOREGROUND;
    if (MessageBoxW(nullptr, text.c_str(), caption.c_str(), style) == 0) {
        RaiseLastError();
    }
}

} // namespace windowsplatform
