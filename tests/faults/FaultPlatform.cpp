/*
 * Drives the installer without a user: the dialog answers with a path fixed in advance and message
 * texts are collected, while copies and new folders go through the linuxplatform functions to the
 * real file system. Paths cross from native form to UTF-16 and back on the way.
 */
#include "FaultPlatform.h"

#include "Files.h"
#include "NativePath.h"

namespace faults {

FaultPlatform::FaultPlatform(std::filesystem::path applicationFolder,
                             std::filesystem::path chosenFile)
    : applicationFolder_(std::move(applicationFolder)), chosenFile_(std::move(chosenFile)) {}

std::u16string FaultPlatform::applicationFolder() {
    return linuxplatform::FromNativeFolder(applicationFolder_.string());
}

std::optional<std::u16string>
FaultPlatform::showOpenDialog(const installer::OpenDialogSettings& /*settings*/) {
    // Converted before afterDialog runs, so the installer gets the same path even when the hook
    // removes or changes the file.
    std::u16string chosen = linuxplatform::FromNativePath(chosenFile_.string());
    if (afterDialog) {
        afterDialog();
    }
    return chosen;
}

void FaultPlatform::messageBox(const std::u16string& text, installer::MessageStyle /*style*/,
                               const std::u16string& /*caption*/) {
    messages.push_back(text);
}

void FaultPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    linuxplatform::CopyFileReplacing(linuxplatform::ToNativePath(source),
                                     linuxplatform::ToNativePath(destination));
}

void FaultPlatform::createFolder(const std::u16string& path) {
    linuxplatform::CreateOneFolder(linuxplatform::ToNativePath(path));
}

} // namespace faults
