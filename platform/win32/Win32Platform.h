#pragma once

#include "installer/Platform.h"

namespace win32 {

// The installer's platform services on Windows.
class Win32Platform final : public installer::Platform {
public:
    std::u16string applicationFolder() override;
    std::optional<std::u16string>
    showOpenDialog(const installer::OpenDialogSettings& settings) override;
    void messageBox(const std::u16string& text, int style, const std::u16string& caption) override;
    void copyFile(const std::u16string& source, const std::u16string& destination) override;
    void createFolder(const std::u16string& path) override;
};

} // namespace win32
