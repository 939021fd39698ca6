/*
 * Runs the installer against a TestPlatform and makes failed comparisons of calls and messages
 * readable. A test sets up files and the dialog's answer, calls install(), then inspects the disk
 * or the recorded calls. The file helpers take Windows-form paths and turn them into real ones
 * through platform.nativePath, so they reach the same files as the installer but leave no recorded
 * call.
 */
#include "InstallerTest.h"

#include <algorithm>
#include <iterator>

#include "SortedNames.h"

namespace installer_tests {

namespace fs = std::filesystem;

namespace {

// The switch has no default, so a compiler can warn when an enumerator is added without a name;
// "?" covers a value outside the enumeration.
const char* OperationName(Operation operation) {
    switch (operation) {
    case Operation::ApplicationFolder:
        return "ApplicationFolder";
    case Operation::OpenDialog:
        return "OpenDialog";
    case Operation::MessageBox:
        return "MessageBox";
    case Operation::CopyFile:
        return "CopyFile";
    case Operation::CreateFolder:
        return "CreateFolder";
    }
    return "?";
}

const char* StyleName(MessageStyle style) {
    switch (style) {
    case MessageStyle::OkOnly:
        return "OkOnly";
    case MessageStyle::Critical:
        return "Critical";
    }
    return "?";
}

} // namespace

void PrintTo(const Call& call, std::ostream* stream) {
    *stream << OperationName(call.operation) << "(" << ::testing::PrintToString(call.text) << ")";
}

void PrintTo(const Message& message, std::ostream* stream) {
    *stream << "{" << ::testing::PrintToString(message.text) << ", style "
            << StyleName(message.style) << ", caption " << ::testing::PrintToString(message.caption)
            << "}";
}

// root_ is declared before platform in the class, so it already holds the temporary folder's path
// when platform copies it.
InstallerTest::InstallerTest() : platform(root_) {
    makeFolder(u"C:\\Apps\\Tool");
    makeFolder(u"D:\\Mail");
}

// Each call builds a new form on the same platform, so the recorded calls and messages add up when
// a test installs more than once.
installer::Outcome InstallerTest::install() {
    installer::frmMain form(platform, appInfo);
    form.Form_Load();
    return form.outcome();
}

void InstallerTest::makeFolder(const std::u16string& windowsPath) {
    fs::create_directories(platform.nativePath(windowsPath));
}

void InstallerTest::writeFile(const std::u16string& windowsPath, const std::string& bytes) {
    test_support::WriteFile(platform.nativePath(windowsPath), bytes);
}

std::string InstallerTest::readFile(const std::u16string& windowsPath) const {
    return test_support::ReadFile(platform.nativePath(windowsPath));
}

bool InstallerTest::exists(const std::u16string& windowsPath) const {
    return fs::exists(platform.nativePath(windowsPath));
}

std::vector<std::u16string> InstallerTest::entriesOf(const std::u16string& windowsFolder) const {
    return test_support::SortedNames<std::u16string>(platform.nativePath(windowsFolder));
}

std::vector<Call> InstallerTest::visibleCalls() const {
    std::vector<Call> visible;
    std::copy_if(platform.calls().begin(), platform.calls().end(), std::back_inserter(visible),
                 [](const Call& call) { return call.operation != Operation::ApplicationFolder; });
    return visible;
}

} // namespace installer_tests
