#pragma once

// The platform services that the installer uses. Each backend (platform/gtk, platform/windows)
// implements this interface; nothing else in the installer knows the operating system.
//
// Paths cross this interface in Windows form ("C:\Apps\Tool", "\opt\zav"): a backend maps them
// to and from its native form at its own edge. Every failure is thrown as a pathtext::RuntimeError
// with one of the numbers in installer/Errors.h.

#include <optional>
#include <string>

namespace installer {

// The settings of the Open dialog, as the command sets them before showing it.
struct OpenDialogSettings {
    bool cancelError = false;     // the command raises kCancelError when the user cancels
    std::u16string initialFolder; // "c:" means the platform's starting folder
    std::u16string filter;        // "description|pattern", pairs separated by "|"
    std::u16string dialogTitle;
};

// The message boxes that the installer shows: each has one OK button.
enum class MessageStyle {
    OkOnly,   // no icon (style value 0)
    Critical, // the stop icon (style value 16)
};

class Platform {
public:
    virtual ~Platform() = default;

    // The folder that holds the running program file, without a trailing "\" unless it is a
    // root ("C:\", or "\" on a system without drives).
    virtual std::u16string applicationFolder() = 0;

    // Shows the Open dialog modally. Three outcomes: the chosen file's full path, nothing when
    // the user cancelled, or a run-time error when the dialog itself failed.
    virtual std::optional<std::u16string> showOpenDialog(const OpenDialogSettings& settings) = 0;

    // Shows text modally with the caption until the user presses OK.
    virtual void messageBox(const std::u16string& text, MessageStyle style,
                            const std::u16string& caption) = 0;

    // Copies source to destination, replacing an existing destination file. The destination is
    // replaced in one step only once the new file is complete: a copy that fails leaves an
    // earlier destination file intact and no temporary file behind.
    virtual void copyFile(const std::u16string& source, const std::u16string& destination) = 0;

    // Creates exactly one folder; fails when it exists already or its parent is missing.
    virtual void createFolder(const std::u16string& path) = 0;
};

} // namespace installer
