#pragma once

// The fixture of the remove command's tests: a product folder with licences and other files.

#include <map>
#include <string>
#include <vector>

#include "LicenceFolderTest.h"
#include "Removal.h"
#include "TestSupport.h"

namespace cli_test {

using Files = std::map<std::string, std::string>;

// Besides the three licences, what a product folder may hold: the products' own files, an older
// licence kept under another name, the copy's temporary file.
inline const Files kProductFolder = {
    {"TALVO.LIC", "talvo"},          {"VELDORAN.LIC", "veldoran"}, {"TALVO.OLD.LIC", "old"},
    {"TALVO.LIC.bak", "backup"},     {"talvo.exe", "program"},     {".~alabc123", "temporary"},
    {"SOLAN2VIRK.SITE.LIC", "site"},
};

class RemovalTest : public cli_test::LicenceFolderTest {
protected:
    RemovalTest() {
        for (const auto& [name, bytes] : kProductFolder) {
            test_support::WriteFile(licences_ / name, bytes);
        }
    }

    cli::Removal removal(bool dryRun = false) const {
        return cli::Removal(licenceFolder(), dryRun);
    }

    // The product folder without the named files.
    static Files Without(const std::vector<std::string>& names) {
        Files files = kProductFolder;
        for (const std::string& name : names) {
            files.erase(name);
        }
        return files;
    }
};

} // namespace cli_test
