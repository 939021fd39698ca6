#include "GtkPlatform.h"

#include "ApplicationFolder.h"
#include "Elevation.h"
#include "Files.h"
#include "MessageBox.h"
#include "NativePath.h"
#include "OpenDialog.h"

namespace gtkplatform {

std::u16string GtkPlatform::applicationFolder() {
    return linuxplatform::FromNativeFolder(linuxplatform::ApplicationFolder());
}

std::optional<std::u16string>
GtkPlatform::showOpenDialog(const installer::OpenDialogSettings& settings) {
    return ShowOpenDialog(settings);
}

void GtkPlatform::messageBox(const std::u16string& text, installer::MessageStyle style,
                             const std::u16string& caption) {
    ShowMessage(text, style, caption);
}

// A licence folder that is not this user's (the package's /opt/zav) takes the write through the
// program's helper, with an administrator's consent asked by polkit.
void GtkPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    using namespace linuxplatform;
    CopyFileWithConsent(ToNativePath(source), ToNativePath(destination),
                        HelperBeside(ApplicationFolder()));
}

void GtkPlatform::createFolder(const std::u16string& path) {
    linuxplatform::CreateOneFolder(linuxplatform::ToNativePath(path));
}

} // namespace gtkplatform
