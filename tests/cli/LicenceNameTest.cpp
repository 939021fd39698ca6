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
        "TALVO.2 FINAL.LIC",                       // a plain space inside
        "TALVO..LIC",                              // an empty first part of the extension
        "TALVO.\xC3\x84.LIC",                      // non-ASCII
        "TALVO." + std::string(245, 'X') + ".LIC", // 255 bytes
    };
    for (const std::string& name : names) {
        EXPECT_EQ(cli::ProblemWithLicenceName(name, u""), std::nullopt) << name;
    }
}

TEST(LicenceNameTest, RefusesEverythingElse) {
    const std::vector<std::string> names = {
        "",
        "TALVO",                                   // no dot
        "talvo.lic",                               // not exactly a product name
        "TALVOX.LIC",                              // a product name followed by more
        "XTALVO.LIC",                              //
        "NOTES.LIC",                               // no product
        ".TALVO.LIC",                              //
        "../TALVO.LIC",                            // a folder
        "TALVO.LIC/..",                            // separators in the extension
        "TALVO.a/b",                               //
        "TALVO.a\\b",                              //
        "/etc/TALVO.LIC",                          //
        "TALVO.LIC\n",                             // control characters
        "TALVO.\tLIC",                             //
        "TALVO.\x7FLIC",                           //
        "TALVO.\xFF",                              // not UTF-8
        "TALVO.\xC3",                              //
        "TALVO." + std::string(246, 'X') + ".LIC", // 256 bytes
        "TALVO.",                                  // not a licence's extension
        "TALVO.LIC.",                              // a trailing dot or space, which Windows drops
        "TALVO.LIC ",                              //
        "TALVO.lic",                               //
        "TALVO.LICX",                              //
        "SOLAN2VIRK.sh",                           //
        "TALVO.DLL",                               //
        "TALVO.\302\205\342\200\256CIL", // C1 control, right-to-left override: "TALVO.LIC"
        "TALVO.\342\200\256CIL.LIC",     // right-to-left override
        "TALVO.\xE2\x80\x8B.LIC",        // zero-width space (format)
        "TALVO.\xC2\xA0.LIC",            // no-break space
        "TALVO.\xE2\x80\xA8.LIC",        // line separator
        "TALVO.\xF3\xA0\x80\x81.LIC",    // language tag (format, beyond 16 bits)
        "TALVO.\xEF\xBB\xBF.LIC",        // byte order mark (format)
    };
    for (const std::string& name : names) {
        EXPECT_NE(cli::ProblemWithLicenceName(name, u""), std::nullopt) << name;
    }
    EXPECT_NE(cli::ProblemWithLicenceName(std::string("TALVO.L\0C", 9), u""), std::nullopt);
}

TEST(LicenceNameTest, RefusesTheSystemsForbiddenCharacters) {
    EXPECT_NE(cli::ProblemWithLicenceName("TALVO.A:B.LIC", u":"), std::nullopt);
    EXPECT_EQ(cli::ProblemWithLicenceName("TALVO.A:B.LIC", u""), std::nullopt);
    for (const char16_t character : cli::ForbiddenNameCharacters()) {
        const std::string name = "TALVO." + std::string(1, static_cast<char>(character)) + ".LIC";
        EXPECT_NE(cli::ProblemWithLicenceName(name, cli::ForbiddenNameCharacters()), std::nullopt)
            << name;
    }
}

} // namespace
