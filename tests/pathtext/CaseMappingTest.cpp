/*
 * Checks the one-character mappings UpperChar and LowerChar, then the text functions on mixed
 * scripts. A mapping gives one character for one, so a text keeps its length and positions counted
 * in it stay valid. The last test also runs FileExtension and CapitaliseName on letters beyond
 * ASCII.
 */
#include <vector>

#include <gtest/gtest.h>

#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace {

using pathtext::LowerChar;
using pathtext::Text;
using pathtext::UpperChar;

TEST(CaseMapping, AsciiLettersOnly) {
    for (char16_t c = 0; c < 0x80; ++c) {
        SCOPED_TRACE(static_cast<int>(c));
        // Only the 26 letters of the other case may move, and by 32: "a" (97) gives "A" (65).
        // Neighbours such as "@" and "[" must stay.
        const bool lower = c >= u'a' && c <= u'z';
        const bool upper = c >= u'A' && c <= u'Z';
        EXPECT_EQ(UpperChar(c), lower ? static_cast<char16_t>(c - 32) : c);
        EXPECT_EQ(LowerChar(c), upper ? static_cast<char16_t>(c + 32) : c);
    }
}

struct CasePair {
    const char* name;
    char16_t lower;
    char16_t upper;
};

TEST(CaseMapping, LettersBeyondAscii) {
    // The y diaeresis rules out a fixed distance: from U+00FF to U+0178 it is 121 up, while the
    // other pairs lie 32 apart.
    const std::vector<CasePair> pairs = {
        {"e acute", u'\u00E9', u'\u00C9'},     {"y diaeresis", u'\u00FF', u'\u0178'},
        {"greek alpha", u'\u03B1', u'\u0391'}, {"greek omega", u'\u03C9', u'\u03A9'},
        {"cyrillic de", u'\u0434', u'\u0414'}, {"cyrillic ya", u'\u044F', u'\u042F'},
        {"fullwidth a", u'\uFF41', u'\uFF21'},
    };
    for (const CasePair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        EXPECT_EQ(UpperChar(pair.lower), pair.upper);
        EXPECT_EQ(LowerChar(pair.upper), pair.lower);
        EXPECT_EQ(UpperChar(pair.upper), pair.upper);
        EXPECT_EQ(LowerChar(pair.lower), pair.lower);
    }
}

TEST(CaseMapping, CharactersWithoutOneCharacterMappingStay) {
    // Sharp s upper-cases to two letters, which one character cannot hold; the others have no case.
    for (const char16_t c : {u'\u00DF', u'\u0149', u'\u20AC', u'\u4E2D'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(UpperChar(c), c);
    }
}

TEST(CaseMapping, TextsKeepTheirLength) {
    const Text mixed =
        u"Stra\u00DFe \u00C9t\u00E9 \u0394\u03AD\u03BB\u03C4\u03B1 \u0414\u043E\u043C";
    EXPECT_EQ(pathtext::UpperCase(mixed),
              u"STRA\u00DFE \u00C9T\u00C9 \u0394\u0388\u039B\u03A4\u0391 \u0414\u041E\u041C");
    EXPECT_EQ(pathtext::LowerCase(mixed),
              u"stra\u00DFe \u00E9t\u00E9 \u03B4\u03AD\u03BB\u03C4\u03B1 \u0434\u043E\u043C");
    EXPECT_EQ(modLic::FileExtension(u"x.stra\u00DFe"), u"STRA\u00DFE");
    // The leading E acute is a capital already and stays, the Cyrillic letter behind "-" is
    // raised, and the sharp s at the start of a word stays small.
    EXPECT_EQ(modLic::CapitaliseName(u"\u00C9COLE-\u0434OM \u00DFig"),
              u"\u00C9cole-\u0414om \u00DFig");
}

} // namespace
