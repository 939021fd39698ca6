#include "Win32Platform.h"

#include "MessageBox.h"
#include "ModuleFolder.h"
#include "OpenDialog.h"
#include "WideText.h"
#include "Win32Files.h"
#include "installer/BuildInfo.h"
#include "installer/Errors.h"

namespace win32 {

std::u16string Win32Platform::applicationFolder() {
    return FromWide(FolderOfFile(ModuleFileName()));
}

installer::AppVersion Win32Platform::applicationVersion() {
    return {buildinfo::kVersionMajor, buildinfo::kVersionMinor, buildinfo::kVersionRevision};
}

std::u16string Win32Platform::applicationTitle() {
    return buildinfo::kAppTitle;
}

std::u16string Win32Platform::showOpenDialog(const installer::OpenDialogSettings& settings) {
    std::wstring chosen;
    if (!ShowOpenFileDialog(ToWide(settings.dialogTitle), ToWide(settings.initialFolder),
                            ToWide(settings.filter), chosen)) {
        if (settings.cancelError) {
            installer::RaiseError(installer::kCancelError);
        }
        return std::u16string();
    }
    return FromWide(chosen);
}

void Win32Platform::messageBox(const std::u16string& text, int style,
                               const std::optional<std::u16string>& caption) {
    ShowMessage(ToWide(text), ToWide(caption.value_or(applicationTitle())),
                (style & installer::kStyleCritical) != 0);
}

void Win32Platform::copyFile(const std::u16string& source, const std::u16string& destination) {
    CopyFileReplacing(ToWide(source), ToWide(destination));
}

void Win32Platform::createFolder(const std::u16string& path) {
    CreateOneFolder(ToWide(path));
}

} // namespace win32
