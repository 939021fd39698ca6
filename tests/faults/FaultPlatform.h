#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/Platform.h"

namespace faults {

// The Linux backend's real file operations and folder mapping, with the dialog scripted and the
// message boxes recorded: what happens on the file system is exactly what the program does.
class FaultPlatform final : public installer::Platform {
public:
    FaultPlatform(std::filesystem::path applicationFolder, std::filesystem::path chosenFile);

    // Runs after the dialog returned and before anything else: the moment to pull the rug.
    std::function<void()> afterDialog;
    std::vector<std::u16string> messages;

    std::u16string applicationFolder() override;
    std::optional<std::u16string>
    showOpenDialog(const installer::OpenDialogSettings& settings) override;
    void messageBox(const std::u16string& text, installer::MessageStyle style,
                    const std::u16string& caption) override;
    void copyFile(const std::u16string& source, const std::u16string& destination) override;
    void createFolder(const std::u16string& path) override;

private:
    std::filesystem::path applicationFolder_;
    std::filesystem::path chosenFile_;
};

} // namespace faults
