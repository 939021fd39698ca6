#pragma once

// A Platform for tests: the application folder is set by the test, the Open
// dialog follows a script, message boxes are recorded, and folders and files are real ones under
// a temporary folder. Every call is recorded in order.

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "installer/InstalledFile.h"
#include "installer/Platform.h"

namespace installer_tests {

using installer::MessageStyle;
using installer::OpenDialogSettings;

enum class Operation {
    ApplicationFolder,
    OpenDialog,
    MessageBox,
    CopyFile,
    CreateFolder,
};

// One call of the platform: the dialog's title, the message's text, the destination of a copy
// or the folder to create; empty for the queries.
struct Call {
    Operation operation;
    std::u16string text;

    bool operator==(const Call&) const = default;
};

struct Message {
    std::u16string text;
    MessageStyle style = MessageStyle::OkOnly;
    std::u16string caption;

    bool operator==(const Message&) const = default;
};

class TestPlatform : public installer::Platform {
public:
    // root stands for the drives: "C:\" is root/C, "\\server\share" is root/UNC/server/share.
    explicit TestPlatform(std::filesystem::path root);

    void setApplicationFolder(std::u16string folder) { applicationFolder_ = std::move(folder); }

    // What the Open dialog does when it is shown: return a path, or report a cancel.
    void chooseFile(std::u16string path) { dialogResult_ = std::move(path); }
    void cancelDialog() { dialogResult_.reset(); }

    // Every later call of the operation throws the error instead of doing its work.
    void failOn(Operation operation, int errorNumber);
    void failOn(Operation operation, std::exception_ptr error);

    // The native path that a Windows-form path stands for. Throws error 76 for a path that is
    // not absolute.
    std::filesystem::path nativePath(const std::u16string& windowsPath) const;

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<OpenDialogSettings>& dialogsShown() const { return dialogsShown_; }
    const std::vector<Message>& messages() const { return messages_; }

    std::u16string applicationFolder() override;
    std::optional<std::u16string> showOpenDialog(const OpenDialogSettings& settings) override;
    void messageBox(const std::u16string& text, MessageStyle style,
                    const std::u16string& caption) override;
    void copyFile(const std::u16string& source, const std::u16string& destination) override;
    void createFolder(const std::u16string& path) override;

    // The list command's view of folder (a Windows-form path ending in "\\"), as the backends'
    // InstalledLicences give it: the regular files whose names isLicence accepts, unsorted,
    // without following a link; one larger than a licence can be is not read, one that cannot be
    // read has the fault. checksum gives the SHA-256 of a file's bytes (the system's own: the
    // double has none). Not a call of the window program's platform, so not recorded.
    std::vector<installer::InstalledFile>
    installedLicences(const std::u16string& folder,
                      const std::function<bool(const std::u16string& name)>& isLicence,
                      const std::function<std::string(const std::string& bytes)>& checksum) const;

private:
    void enter(Operation operation, std::u16string text = {});

    std::filesystem::path root_;
    std::u16string applicationFolder_ = u"C:\\Apps\\Tool";
    std::optional<std::u16string> dialogResult_;
    std::map<Operation, std::exception_ptr> failures_;

    std::vector<Call> calls_;
    std::vector<OpenDialogSettings> dialogsShown_;
    std::vector<Message> messages_;
};

} // namespace installer_tests
