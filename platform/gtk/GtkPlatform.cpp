#include "GtkPlatform.h"

#include "ApplicationFolder.h"
#include "Files.h"
#include "MessageBox.h"
#include "NativePath.h"
#include "OpenDialog.h"

namespace gtkplatform {

std::u16string GtkPlatform::applicationFolder() {
    return FromNativeFolder(ApplicationFolder());
}

std::optional<std::u16string>
GtkPlatform::showOpenDialog(const installer::OpenDialogSettings& settings) {
    return ShowOpenDialog(settings);
}

void GtkPlatform::messageBox(const std::u16string& text, int style, const std::u16string& caption) {
    ShowMessageDialog(ToUtf8(text), ToUtf8(caption), IconForStyle(style));
}

void GtkPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    CopyFile(ToNativePath(source), ToNativePath(destination));
}

void GtkPlatform::createFolder(const std::u16string& path) {
    CreateFolder(ToNativePath(path));
}

} // namespace gtkplatform
