#pragma once

// The fixture of the installer tests: a temporary folder that holds the drives C and D (with the
// application folder "C:\Apps\Tool" and the mail folder "D:\Mail"), and a TestPlatform over it.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "installer/frmMain.h"

namespace installer_tests {

void PrintTo(const Call& call, std::ostream* stream);
void PrintTo(const Message& message, std::ostream* stream);

// A case of a table prints as its name, not as a dump of its bytes.
template <class Case>
requires requires(const Case& example) {
    example.name;
}
void PrintTo(const Case& example, std::ostream* stream) {
    *stream << example.name;
}

using test_support::CaseName;

class InstallerTest : public ::testing::Test {
protected:
    InstallerTest();

    // One start of the program, through the start-up sequence.
    installer::Outcome install();

    void makeFolder(const std::u16string& windowsPath);
    void writeFile(const std::u16string& windowsPath, const std::string& bytes);
    std::string readFile(const std::u16string& windowsPath) const;
    bool exists(const std::u16string& windowsPath) const;
    // The names in a folder, sorted.
    std::vector<std::u16string> entriesOf(const std::u16string& windowsFolder) const;

    // The calls the user or the disk notices: dialog, messages, folders and copies.
    std::vector<Call> visibleCalls() const;

    test_support::TemporaryFolder temporaryFolder_;
    // The drives' folder.
    const std::filesystem::path root_ = temporaryFolder_.path();
    TestPlatform platform;
    // The build's settings as the tests choose them.
    installer::AppInfo appInfo{{1, 0, 1}, u"Apply License"};
};

} // namespace installer_tests
