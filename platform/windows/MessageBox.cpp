#include "MessageBox.h"

#include <windows.h>

#include "NativePath.h"
#include "SystemError.h"

namespace windowsplatform {

namespace {

UINT IconOf(installer::MessageStyle style) {
    switch (style) {
    case installer::MessageStyle::Critical:
        return MB_ICONSTOP;
    case installer::MessageStyle::OkOnly:
        break;
    }
    return 0U;
}

} // namespace

void ShowMessage(const std::u16string& text, installer::MessageStyle style,
                 const std::u16string& caption) {
    // No owner, as no window of the program is ever shown. MB_SETFOREGROUND: once the dialog has
    // closed, the process owns no window, and a new window is not brought to the front by itself.
    const UINT flags = MB_OK | IconOf(style) | MB_SETFOREGROUND;
    if (MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), flags) == 0) {
        RaiseLastError(MissingName::File);
    }
}

} // namespace windowsplatform
