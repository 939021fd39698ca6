#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LicenceName.h"

namespace {

struct NameCase {
    std::string name;
    bool accepted;
    const char* why;
};

// The rule for a name written with raised rights, in one table: what the person who gives consent
// reads must be what is written.
TEST(LicenceNameTest, OnlyAProductADotAndAsciiLettersDigitsDotsDashesAndUnderscoresBeforeLic) {
    const std::vector<NameCase> cases = {
        {"TALVO.LIC", true, "the plain licence"},
        {"VELDORAN.LIC", true, ""},
        {"SOLAN2VIRK.LIC", true, ""},
        {"TALVO.OLD.LIC", true, "a second part"},
        {"VELDORAN.2027.LIC", true, "digits"},
        {"TALVO.A-B_C.LIC", true, "dash and underscore"},
        {"TALVO..LIC", true, "an empty first part of the extension"},
        {"TALVO." + std::string(245, 'X') + ".LIC", true, "255 bytes"},

        {"", false, "empty"},
        {"TALVO", false, "no dot"},
        {"talvo.lic", false, "not exactly a product name"},
        {"TALVOX.LIC", false, "a product name followed by more"},
        {"XTALVO.LIC", false, ""},
        {"NOTES.LIC", false, "no product"},
        {".TALVO.LIC", false, ""},
        {"../TALVO.LIC", false, "a folder"},
        {"/etc/TALVO.LIC", false, ""},
        {"TALVO.LIC/..", false, "separators"},
        {"TALVO.a/b.LIC", false, ""},
        {"TALVO.a\\b.LIC", false, ""},
        {"TALVO.A:B.LIC", false, "an alternate data stream on Windows"},
        {"TALVO.A*B.LIC", false, "characters that Windows' names may not hold"},
        {"TALVO.A\"B.LIC", false, ""},
        {"TALVO.", false, "not a licence's extension"},
        {"TALVO.LIC.", false, "a trailing dot, which Windows drops"},
        {"TALVO.LIC ", false, "a trailing space"},
        {"TALVO.lic", false, ""},
        {"TALVO.LICX", false, ""},
        {"SOLAN2VIRK.sh", false, ""},
        {"TALVO.DLL", false, ""},
        {"TALVO.2 FINAL.LIC", false, "a space"},
        {"TALVO.x --size 9 .LIC", false, "spaces that read as another command line"},
        {"TALVO.LIC\n", false, "control characters"},
        {"TALVO.\t.LIC", false, ""},
        {"TALVO.\x7F.LIC", false, ""},
        {"TALVO.\302\205\342\200\256CIL.LIC", false, "C1 control, right-to-left override"},
        {"TALVO.\xE2\x80\x8B.LIC", false, "zero-width space (format)"},
        {"TALVO.\xEF\xBB\xBF.LIC", false, "byte order mark (format)"},
        {"TALVO.\xF3\xA0\x80\x81.LIC", false, "language tag (format, beyond 16 bits)"},
        {"TALVO.\xC2\xA0.LIC", false, "no-break space"},
        {"TALVO.\xE2\x80\xA8.LIC", false, "line separator"},
        {"TALVO.\xE3\x85\xA4.LIC", false, "U+3164 Hangul filler: a blank letter"},
        {"TALVO.\xE1\x85\x9F.LIC", false, "U+115F Hangul choseong filler"},
        {"TALVO.\xEF\xBE\xA0.LIC", false, "U+FFA0 halfwidth Hangul filler"},
        {"TALVO.\xE2\xA0\x80.LIC", false, "U+2800 Braille blank"},
        {"TALVO.A\xCC\xB8.LIC", false, "U+0338 combining long solidus overlay"},
        {"TALVO.A\xCC\x81.LIC", false, "a combining mark"},
        {"TALVO.\xE2\x80\xA4.LIC", false, "U+2024 one dot leader"},
        {"TALVO.\xE2\x88\x95..\xE2\x88\x95"
         "etc\xE2\x88\x95x.LIC",
         false, "U+2215 division slash"},
        {"TALVO.A\xE2\x81\x84"
         "B.LIC",
         false, "U+2044 fraction slash"},
        {"TALVO.\xF0\x9F\x94\x91.LIC", false, "a symbol beyond 16 bits"},
        // Letters and digits of other scripts: some read as a separator, a dot, a colon or a
        // blank in the prompt, and an administrator installs the others with the command line.
        {"SOLAN2VIRK.\xC3\x84RGER.LIC", false, "a Latin letter beyond ASCII"},
        {"TALVO.\xD0\x9B\xD0\x98\xD0\xA6.LIC", false, "Cyrillic"},
        {"TALVO.\xE4\xB8\xAD\xE6\x96\x87.LIC", false, "Han"},
        {"TALVO.\xD9\xA3.LIC", false, "an Arabic-Indic digit"},
        {"TALVO.\xEF\xBE\x89"
         "etc\xEF\xBE\x89"
         "x.LIC",
         false, "U+FF89 halfwidth katakana no: a slash"},
        {"TALVO.\xEA\x93\xB8\xEA\x93\xB8.LIC", false, "U+A4F8 Lisu letter tone mya ti: a dot"},
        {"TALVO.a\xE3\x83\x8E"
         "b.LIC",
         false, "U+30CE katakana no: a slash"},
        {"TALVO.a\xEA\x93\xBD"
         "b.LIC",
         false, "U+A4FD Lisu letter tone mya jeu: a colon"},
        {"TALVO.a\xCB\x90"
         "b.LIC",
         false, "U+02D0 modifier letter triangular colon"},
        {"TALVO.a\xC7\x80"
         "b.LIC",
         false, "U+01C0 Latin letter dental click: a bar"},
        {"TALVO.\xFF.LIC", false, "not UTF-8"},
        {"TALVO.\xC3", false, ""},
        {std::string("TALVO.L\0C", 9), false, "NUL"},
        {"TALVO." + std::string(246, 'X') + ".LIC", false, "256 bytes"},
    };
    for (const NameCase& nameCase : cases) {
        EXPECT_EQ(!cli::ProblemWithLicenceName(nameCase.name).has_value(), nameCase.accepted)
            << testing::PrintToString(nameCase.name) << " " << nameCase.why;
    }
}

} // namespace
