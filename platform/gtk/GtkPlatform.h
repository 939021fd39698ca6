#pragma once

#include "installer/Platform.h"

namespace gtkplatform {

// The platform services on Linux: GTK 3 dialogs, POSIX files, native paths mapped to the
// Windows form at this edge.
class GtkPlatform final : public installer::Platform {
public:
    std::u16string applicationFolder() override;
    std::optional<std::u16string>
    showOpenDialog(const installer::OpenDialogSettings& settings) override;
    void messageBox(const std::u16string& text, installer::MessageStyle style,
                    const std::u16string& caption) override;
    void copyFile(const std::u16string& source, const std::u16string& destination) override;
    void createFolder(const std::u16string& path) override;
};

} // namespace gtkplatform
