#include "TestPlatform.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace installer_tests {

namespace fs = std::filesystem;

namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A failure of std::filesystem as the backends report the same: a refused write, or another
// failure (75) in the system's words.
[[noreturn]] void RaiseFilesystemError(const std::error_code& error) {
    // Comparing with std::errc matches by meaning, so the differing native codes of the systems
    // for a denied access are covered by one test.
    if (error == std::errc::permission_denied) {
        throw installer::WriteRefused();
    }
    throw installer::SystemFailure(installer::kPathFileAccessError, error.message());
}

// What a file that is no regular file is, as the backends tell it.
installer::FileKind KindOf(const fs::file_status& status) {
    switch (status.type()) {
    case fs::file_type::directory:
        return installer::FileKind::Folder;
    case fs::file_type::block:
    case fs::file_type::character:
        return installer::FileKind::Device;
    case fs::file_type::fifo:
        return installer::FileKind::Fifo;
    case fs::file_type::socket:
        return installer::FileKind::Socket;
    default:
        return installer::FileKind::Other;
    }
}

// A file without any write permission bit is read-only, also for root, as the Linux backend
// reads it.
bool IsReadOnly(const fs::file_status& status) {
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Permissions 0444 leave nothing under the mask 0222, so the file is read-only; 0644 leaves
    // 0200 and is not. A missing file is not a regular file and gives false.
    return fs::is_regular_file(status) && (status.permissions() & kWrite) == fs::perms::none;
}

} // namespace

TestPlatform::TestPlatform(fs::path root) : root_(std::move(root)) {}

void TestPlatform::failOn(Operation operation, int errorNumber) {
    failures_[operation] = std::make_exception_ptr(
        pathtext::RuntimeError(errorNumber, installer::ErrorDescription(errorNumber)));
}

void TestPlatform::failOn(Operation operation, std::exception_ptr error) {
    failures_[operation] = std::move(error);
}

fs::path TestPlatform::nativePath(const std::u16string& windowsPath) const {
    fs::path native = root_;
    std::u16string rest;
    if (windowsPath.starts_with(u"\\\\")) {
        native /= "UNC";
        rest = windowsPath.substr(2);
    } else if (windowsPath.size() >= 2 && windowsPath[1] == u':' && IsAsciiLetter(windowsPath[0])) {
        if (windowsPath.size() > 2 && windowsPath[2] != u'\\') {
            throw installer::PathNotFound(); // relative to a drive's current folder
        }
        char16_t drive = windowsPath[0];
        if (drive >= u'a') {
            drive = static_cast<char16_t>(drive - u'a' + u'A'); // "c:" is "C:"
        }
        native /= std::u16string(1, drive);
        rest = windowsPath.substr(2);
    } else if (windowsPath.starts_with(u"\\")) {
        native /= "C"; // rooted on the current drive
        rest = windowsPath;
    } else {
        throw installer::PathNotFound();
    }

    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(u'\\', start);
        if (end == std::u16string::npos) {
            end = rest.size();
        }
        const std::u16string name = rest.substr(start, end - start);
        if (name == u"." || name == u".." || name.find(u'/') != std::u16string::npos) {
            throw installer::BadFileName(); // would leave the folder that stands for the drive
        }
        if (!name.empty()) {
            native /= fs::path(name);
        }
        start = end + 1;
    }
    return native;
}

void TestPlatform::enter(Operation operation, std::u16string text) {
    // Recording comes first, so a call that is made to fail still appears in calls(). The failure
    // stays in the map and strikes again at each later call.
    calls_.push_back({operation, std::move(text)});
    if (const auto failure = failures_.find(operation); failure != failures_.end()) {
        std::rethrow_exception(failure->second);
    }
}

std::u16string TestPlatform::applicationFolder() {
    enter(Operation::ApplicationFolder);
    return applicationFolder_;
}

std::optional<std::u16string> TestPlatform::showOpenDialog(const OpenDialogSettings& settings) {
    // Stored before enter(), so a dialog that is made to fail still counts as shown.
    dialogsShown_.push_back(settings);
    enter(Operation::OpenDialog, settings.dialogTitle);
    return dialogResult_;
}

void TestPlatform::messageBox(const std::u16string& text, MessageStyle style,
                              const std::u16string& caption) {
    // Unlike the dialog, a message is stored only after enter() returns: a failed box appears in
    // calls() but not in messages().
    enter(Operation::MessageBox, text);
    messages_.push_back({text, style, caption});
}

// The new file is written beside the destination and renamed over it only when complete, so a
// failed copy leaves an earlier destination file as it was.
void TestPlatform::copyFile(const std::u16string& source, const std::u16string& destination) {
    enter(Operation::CopyFile, destination);
    const fs::path from = nativePath(source);
    const fs::path to = nativePath(destination);
    std::error_code error;
    const fs::file_status chosen = fs::status(from, error);
    // A status query that fails without finding out whether the file exists counts as missing too.
    // Later calls reset the shared error variable, so this query's error does not linger.
    if (!fs::exists(chosen)) {
        throw installer::FileNotFound();
    }
    if (!fs::is_regular_file(chosen)) {
        throw installer::NotRegularFile(KindOf(chosen));
    }
    // Checked by hand because the copy's own failure would be reported as error 75, while a
    // missing folder has to be 76.
    if (!fs::is_directory(to.parent_path(), error)) {
        throw installer::PathNotFound();
    }
    const fs::file_status earlier = fs::status(to, error);
    if (fs::is_directory(earlier)) {
        throw installer::NotRegularFile(installer::FileKind::Folder);
    }
    // A rename needs write permission on the folder, not on the file it replaces, so on Linux a
    // read-only licence would be overwritten without this check.
    if (IsReadOnly(earlier)) {
        throw installer::ReadOnly();
    }
    // The += joins without a separator, so "TALVO.LIC" gives "~copy-TALVO.LIC". Staying in the
    // destination's folder keeps the rename within one file system.
    fs::path temporaryName = u"~copy-";
    temporaryName += to.filename();
    const fs::path temporary = to.parent_path() / temporaryName;
    std::error_code ignored;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) {
        fs::rename(temporary, to, error);
    }
    if (error) {
        // The clean-up has its own error variable, so it cannot overwrite the error that is about
        // to be raised.
        fs::remove(temporary, ignored);
        RaiseFilesystemError(error);
    }
}

void TestPlatform::createFolder(const std::u16string& path) {
    enter(Operation::CreateFolder, path);
    const fs::path folder = nativePath(path);
    std::error_code error;
    if (fs::exists(folder, error)) {
        throw installer::FolderExists();
    }
    // Just one level is created per call, so "C:\New\Tool" needs an earlier call for "C:\New". The
    // parent is checked first to give error 76 instead of 75.
    if (!fs::is_directory(folder.parent_path(), error)) {
        throw installer::PathNotFound();
    }
    if (!fs::create_directory(folder, error)) {
        RaiseFilesystemError(error);
    }
}

std::vector<installer::InstalledFile> TestPlatform::installedLicences(
    const std::u16string& folder, const std::function<bool(const std::u16string& name)>& isLicence,
    const std::function<std::string(const std::string& bytes)>& checksum) const {
    std::vector<installer::InstalledFile> licences;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(nativePath(folder), error)) {
        const std::u16string name = entry.path().filename().u16string();
        if (!fs::is_regular_file(entry.symlink_status()) || !isLicence(name)) {
            continue;
        }
        installer::InstalledFile licence;
        licence.name = name;
        licence.size = entry.file_size();
        licence.modified =
            std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(entry.last_write_time()).time_since_epoch())
                .count();
        std::ifstream file(entry.path(), std::ios::binary);
        installer::TakeChecksum(
            licence,
            [&file](char* buffer, std::size_t size) -> std::size_t {
                if (!file.is_open()) {
                    throw installer::AccessDenied();
                }
                file.read(buffer, static_cast<std::streamsize>(size));
                return static_cast<std::size_t>(file.gcount());
            },
            [&checksum](const installer::ByteSource& input) {
                std::string bytes;
                installer::ReadToEnd(input, [&bytes](const char* data, std::size_t count) {
                    bytes.append(data, count);
                });
                return checksum(bytes);
            });
        licences.push_back(std::move(licence));
    }
    if (error) {
        RaiseFilesystemError(error);
    }
    return licences;
}

} // namespace installer_tests
