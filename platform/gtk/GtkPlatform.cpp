#include "GtkPlatform.h"

#include "ApplicationFolder.h"
#include "MessageDialog.h"
#include "NativePath.h"
#include "OpenDialog.h"
#include "PosixFiles.h"
#include "installer/BuildInfo.h"

namespace gtkplatform {

std::u16string GtkPlatform::applicationFolder() {
    return FromNativePath(ApplicationFolder());
}

installer::AppVersion GtkPlatform::applicationVersion() {
    return {buildinfo::kVersionMajor, buildinfo::kVersionMinor, buildinfo::kVersionRevision};
}

std::u16string GtkPlatform::applicationTitle() {
    return buildinfo::kAppTitle;
}

std::u16string GtkPlatform::showOpenDialog(const installer::OpenDialogSettings& settings) {
    return ShowOpenDialog(settings);
}

void GtkPlatform::messageBox(const std::u16string& text, int style,
                             const std::optional<std::u16string>& caption) {
    ShowMessageDialog(ToUtf8(text), ToUtf8(caption.value_or(applicationTitle())),
                      IconForStyle(style));
}

void GtkPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    CopyFile(ToNativePath(source), ToNativePath(destination));
}

void GtkPlatform::createFolder(const std::u16string& path) {
    CreateFolder(ToNativePath(path));
}

} // namespace gtkplatform
