/*
 * Adapts the installer's platform interface to this folder's Windows functions, converting paths
 * between UTF-16 strings and wide strings on the way. It keeps no state; wWinMain creates one and
 * passes it to RunApplication.
 */
#pragma once

#include "installer/Platform.h"

namespace windowsplatform {

// The installer's platform services on Windows.
class WindowsPlatform final : public installer::Platform {
public:
    std::u16string applicationFolder() override;
    std::optional<std::u16string>
    showOpenDialog(const installer::OpenDialogSettings& settings) override;
    void messageBox(const std::u16string& text, installer::MessageStyle style,
                    const std::u16string& caption) override;
    void copyFile(const std::u16string& source, const std::u16string& destination) override;
    void createFolder(const std::u16string& path) override;
};

} // namespace windowsplatform
