#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LicenceFiles.h"
#include "LicenceName.h"

namespace {

TEST(LicenceNameTest, AcceptsAProductADotAndAnExtension) {
    const std::vector<std::string> names = {
        "TALVO.LIC",
        "VELDORAN.LIC",
        "SOLAN2VIRK.LIC",
        "TALVO.OLD.LIC",
        "TALVO.",
        "TALVO.\xC3\x84LIC",              // non-ASCII
        "TALVO." + std::string(249, 'X'), // 255 bytes
    };
    for (const std::string& name : names) {
        EXPECT_EQ(cli::ProblemWithLicenceName(name, u""), std::nullopt) << name;
    }
}

TEST(LicenceNameTest, RefusesEverythingElse) {
    const std::vector<std::string> names = {
        "",
        "TALVO",                          // no dot
        "talvo.lic",                      // not exactly a product name
        "TALVOX.LIC",                     // a product name followed by more
        "XTALVO.LIC",                     //
        "NOTES.LIC",                      // no product
        ".TALVO.LIC",                     //
        "../TALVO.LIC",                   // a folder
        "TALVO.LIC/..",                   // separators in the extension
        "TALVO.a/b",                      //
        "TALVO.a\\b",                     //
        "/etc/TALVO.LIC",                 //
        "TALVO.LIC\n",                    // control characters
        "TALVO.\tLIC",                    //
        "TALVO.\x7FLIC",                  //
        "TALVO.\xFF",                     // not UTF-8
        "TALVO.\xC3",                     //
        "TALVO." + std::string(250, 'X'), // 256 bytes
    };
    for (const std::string& name : names) {
        EXPECT_NE(cli::ProblemWithLicenceName(name, u""), std::nullopt) << name;
    }
    EXPECT_NE(cli::ProblemWithLicenceName(std::string("TALVO.L\0C", 9), u""), std::nullopt);
}

TEST(LicenceNameTest, RefusesTheSystemsForbiddenCharacters) {
    EXPECT_NE(cli::ProblemWithLicenceName("TALVO.LIC:stream", u":"), std::nullopt);
    EXPECT_EQ(cli::ProblemWithLicenceName("TALVO.LIC:stream", u""), std::nullopt);
    for (const char16_t character : cli::ForbiddenNameCharacters()) {
        const std::string name = "TALVO.L" + std::string(1, static_cast<char>(character)) + "C";
        EXPECT_NE(cli::ProblemWithLicenceName(name, cli::ForbiddenNameCharacters()), std::nullopt)
            << name;
    }
}

} // namespace
