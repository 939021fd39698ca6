#include "FaultPlatform.h"

#include "NativePath.h"

namespace faults {

FaultPlatform::FaultPlatform(std::filesystem::path applicationFolder,
                             std::filesystem::path chosenFile)
    : applicationFolder_(std::move(applicationFolder)), chosenFile_(std::move(chosenFile)) {}

std::u16string FaultPlatform::applicationFolder() {
    return gtkplatform::FromNativePath(applicationFolder_.string());
}

installer::AppVersion FaultPlatform::applicationVersion() {
    return real_.applicationVersion();
}

std::u16string FaultPlatform::applicationTitle() {
    return real_.applicationTitle();
}

std::u16string FaultPlatform::showOpenDialog(const installer::OpenDialogSettings&) {
    std::u16string chosen = gtkplatform::FromNativePath(chosenFile_.string());
    if (afterDialog) {
        afterDialog();
    }
    return chosen;
}

void FaultPlatform::messageBox(const std::u16string& text, int,
                               const std::optional<std::u16string>&) {
    messages.push_back(text);
}

void FaultPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    real_.copyFile(source, destination);
}

void FaultPlatform::createFolder(const std::u16string& path) {
    real_.createFolder(path);
}

} // namespace faults
