/*
 * Checks installer::IsInstalledLicenceName against a table of names, the accepted ones first and
 * the refused ones after. A single loop asks about each name, and a mismatch prints the name with
 * the reason its row gives. The names are judged as plain strings: the test sets up no file and no
 * platform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/Recognition.h"

namespace {

struct NameCase {
    std::u16string name;
    bool licence;
    const char* why;
};

// A name is a licence's when the installation gives exactly that name to a file of that name.
TEST(InstalledLicenceNameTest, OnlyTheNamesTheInstallationWrites) {
    const std::vector<NameCase> cases = {
        {u"TALVO.LIC", true, "the plain licence"},
        {u"VELDORAN.OLD.LIC", true, "a second part"},
        {u"SOLAN2VIRK.2027.LIC", true, "digits"},
        {u"TALVO.TXT", true, "any extension that a chosen file had"},
        {u"TALVO.ÄRGER.LIC", true, "upper case beyond ASCII"},
        {u"TALVO.", true, "an empty extension"},

        {u"TALVO", false, "no dot"},
        {u"talvo.lic", false, "lower case"},
        {u"TALVO.lic", false, "a lower-case extension"},
        {u"TALVO.ärger.LIC", false, ""},
        {u"XTALVO.LIC", false, "more than a product"},
        {u"TALVOX.LIC", false, ""},
        {u" TALVO.LIC", false, "a leading space"},
        {u".~alabc123", false, "the copy's temporary file on Linux"},
        {u"~ApplyLic-1a-2b-0.tmp", false, "the copy's temporary file on Windows"},
        {u"applylic-cli", false, "the programs"},
        {u"ApplyLicCli.exe", false, ""},
        {u"NOTES.LIC", false, "no product"},
    };
    for (const NameCase& test : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run shows all the wrong rows. The
        // message narrows the name one code unit at a time, so Ä (U+00C4) becomes a single byte
        // and may look garbled.
        EXPECT_EQ(installer::IsInstalledLicenceName(test.name), test.licence)
            << std::string(test.name.begin(), test.name.end()) << ": " << test.why;
    }
}

} // namespace
