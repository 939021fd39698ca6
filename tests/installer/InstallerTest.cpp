#include "InstallerTest.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace installer_tests {

namespace fs = std::filesystem;

namespace {

fs::path MakeTemporaryRoot() {
    // The clock as well: some random devices give the same sequence in every process.
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        const fs::path candidate =
            fs::temp_directory_path() /
            ("applylic-installer-" + std::to_string(now) + "-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            return candidate;
        }
    }
}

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

} // namespace

void PrintTo(const Call& call, std::ostream* stream) {
    *stream << OperationName(call.operation) << "(" << ::testing::PrintToString(call.text) << ")";
}

void PrintTo(const Message& message, std::ostream* stream) {
    *stream << "{" << ::testing::PrintToString(message.text) << ", style " << message.style
            << ", caption " << ::testing::PrintToString(message.caption) << "}";
}

InstallerTest::InstallerTest() : root_(MakeTemporaryRoot()), platform(root_) {
    makeFolder(u"C:\\Apps\\Tool");
    makeFolder(u"D:\\Mail");
}

InstallerTest::~InstallerTest() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

installer::Outcome InstallerTest::install() {
    installer::frmMain form(platform, appInfo);
    form.Form_Load();
    return form.outcome();
}

void InstallerTest::makeFolder(const std::u16string& windowsPath) {
    fs::create_directories(platform.nativePath(windowsPath));
}

void InstallerTest::writeFile(const std::u16string& windowsPath, const std::string& bytes) {
    const fs::path path = platform.nativePath(windowsPath);
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

std::string InstallerTest::readFile(const std::u16string& windowsPath) const {
    std::ifstream file(platform.nativePath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool InstallerTest::exists(const std::u16string& windowsPath) const {
    return fs::exists(platform.nativePath(windowsPath));
}

std::vector<std::u16string> InstallerTest::entriesOf(const std::u16string& windowsFolder) const {
    std::vector<std::u16string> names;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(platform.nativePath(windowsFolder))) {
        names.push_back(entry.path().filename().u16string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Call> InstallerTest::visibleCalls() const {
    std::vector<Call> visible;
    std::copy_if(platform.calls().begin(), platform.calls().end(), std::back_inserter(visible),
                 [](const Call& call) {
                     return call.operation != Operation::ApplicationFolder;
                 });
    return visible;
}

} // namespace installer_tests
