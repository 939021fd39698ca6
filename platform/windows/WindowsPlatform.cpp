#include "WindowsPlatform.h"

#include "ApplicationFolder.h"
#include "Elevation.h"
#include "Files.h"
#include "MessageBox.h"
#include "NativePath.h"
#include "OpenDialog.h"
#include "PathParts.h"

namespace windowsplatform {

std::u16string WindowsPlatform::applicationFolder() {
    return FromWide(ApplicationFolder());
}

std::optional<std::u16string>
WindowsPlatform::showOpenDialog(const installer::OpenDialogSettings& settings) {
    return ShowOpenDialog(settings);
}

void WindowsPlatform::messageBox(const std::u16string& text, installer::MessageStyle style,
                                 const std::u16string& caption) {
    ShowMessage(text, style, caption);
}

// A licence folder that refuses the user ("C:\Program Files\...") takes the write through the
// program's helper, with an administrator's consent asked by UAC.
void WindowsPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    CopyFileWithConsent(ToWide(source), ToWide(destination), HelperBeside(ApplicationFolder()));
}

void WindowsPlatform::createFolder(const std::u16string& path) {
    CreateOneFolder(ToWide(path));
}

} // namespace windowsplatform
