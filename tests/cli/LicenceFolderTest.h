#pragma once

// A fixture for the commands that work on one licence folder: an empty folder "licences" in a
// temporary folder, and the folder as the commands take it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LicenceFiles.h"
#include "TestSupport.h"
#include "installer/LicenceFolder.h"

namespace cli_test {

class LicenceFolderTest : public testing::Test {
protected:
    LicenceFolderTest() { std::filesystem::create_directories(licences_); }

    // The licence folder as the install and remove commands receive it: ending in "\".
    std::u16string licenceFolder() const {
        return installer::LicenceFolderOf(
            cli::RequireExistingFolder(test_support::Utf8(licences_)));
    }

    // The native path of a file in the licence folder, as the reports name it.
    std::string licence(const std::string& name) const {
        return test_support::Utf8(licences_ / name);
    }

    test_support::TemporaryFolder temporary_;
    const std::filesystem::path licences_ = temporary_.path() / "licences";
};

} // namespace cli_test
