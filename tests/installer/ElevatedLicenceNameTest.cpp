#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/ElevatedLicenceName.h"

namespace {

struct Utf16Case {
    std::u16string name;
    const char* why;
};

// The rule is given UTF-16 that no converter has checked: an unpaired surrogate must never be
// taken together with the unit after it, which would hide that unit from the rule.
TEST(ElevatedLicenceNameTest, RefusesSurrogatesPairedOrNot) {
    const std::vector<Utf16Case> cases = {
        {std::u16string(u"TALVO.") + char16_t{0xD80B} + u"\\x.LIC",
         "a high surrogate before a backslash"},
        {std::u16string(u"TALVO.") + char16_t{0xD80B} + u"/x.LIC",
         "a high surrogate before a slash"},
        {std::u16string(u"TALVO.") + char16_t{0xD80B} + u".LIC", "a high surrogate before .LIC"},
        {std::u16string(u"TALVO.") + char16_t{0xDC00} + u"A.LIC", "an unpaired low surrogate"},
        {std::u16string(u"TALVO.") + char16_t{0xD835} + char16_t{0xDC00} + u".LIC",
         "a letter beyond 16 bits, U+1D400"},
    };
    for (const Utf16Case& nameCase : cases) {
        EXPECT_TRUE(installer::ProblemWithElevatedName(nameCase.name).has_value()) << nameCase.why;
    }
    EXPECT_FALSE(installer::ProblemWithElevatedName(u"TALVO.A-b_9.LIC").has_value());
}

TEST(ElevatedLicenceNameTest, RefusalNamesTheCommandLineThatInstallsTheFile) {
    const auto problem = installer::ProblemWithElevatedName(u"SOLAN2VIRK.\u00C4RGER.LIC");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("applylic-cli install"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("ApplyLicCli.exe install"), std::string::npos) << *problem;
}

} // namespace
