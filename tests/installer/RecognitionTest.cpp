// The recognition of a chosen file's name: its product and the name it is installed under.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "installer/Recognition.h"

namespace {

// The recognition alone, as the command-line program uses it: no file system, so also names
// that Windows would store differently ("TALVO." is kept as "TALVO" there).
TEST(RecognitionTest, GivesTheProductAndTheInstalledName) {
    struct Case {
        std::u16string chosenPath;
        std::optional<std::u16string> product;
        std::u16string destinationName;
    };
    for (const Case& example : {
             Case{u"D:\\Mail\\talvo.lic", u"TALVO", u"TALVO.LIC"},
             Case{u"D:\\Mail\\talvo.", u"TALVO", u"TALVO."},
             Case{u"D:\\Mail\\talvo.old.lic", u"TALVO", u"TALVO.OLD.LIC"},
             Case{u"D:\\Mail\\talvo..lic", u"TALVO", u"TALVO..LIC"},
             Case{u"\\\\srv\\sh\\veldoran-talvo.key", u"TALVO", u"TALVO.KEY"},
             Case{u"D:\\TALVO\\other.lic", std::nullopt, u""},
             Case{u"D:\\Mail\\talvo", std::nullopt, u""},
         }) {
        const std::optional<installer::RecognisedLicence> licence =
            installer::RecogniseLicence(example.chosenPath);
        ASSERT_EQ(licence.has_value(), example.product.has_value())
            << ::testing::PrintToString(example.chosenPath);
        if (licence) {
            EXPECT_EQ(licence->product, *example.product);
            EXPECT_EQ(licence->destinationName, example.destinationName);
        }
    }
}

} // namespace
