/*
 * Checks how CapitaliseName trims a name and sets its letters, first on short names and then
 * around position 32767, the highest that a signed 16-bit number holds. A table pairs the short
 * names with their results. The long names come from Placed, and those that pass the limit must
 * raise the overflow error, which Raises checks.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::CapitaliseName;
using pathtext_test::Joined;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

struct CapitaliseRow {
    Text name;
    Text result;
};

TEST(CapitaliseName, EdgeCases) {
    // A space, ".", "-" or "\" makes the next letter a capital; "_" and "'" do not. One "&" at the
    // start or behind a separator is stepped over, so "x-&y" gives "X-&Y", but in "&&x" the second
    // "&" takes the capital's place. A tab is neither trimmed nor a separator.
    const std::vector<CapitaliseRow> rows = {
        {u"MY FILE.LIC", u"My File.Lic"},
        {u"TALVO.LIC", u"Talvo.Lic"},
        {u"&file", u"&File"},
        {u"a-b.c d\\e", u"A-B.C D\\E"},
        {u"x-&y", u"X-&Y"},
        {u"  spaced  ", u"Spaced"},
        {u"", u""},
        {u"   ", u""},
        {u"&", u"&"},
        {u"&&x", u"&&x"},
        {u"ab-", u"Ab-"},
        {u"ab-&", u"Ab-&"},
        {u"a--b", u"A--B"},
        {u"a - b", u"A - B"},
        {u"-x", u"-X"},
        {u"report_final.txt", u"Report_final.Txt"},
        {u"it's-here", u"It's-Here"},
        {u"c:\\my docs\\file.lic", u"C:\\My Docs\\File.Lic"},
        {u"\tname", u"\tname"},
        {u"name\t ", u"Name\t"},
    };
    for (const CapitaliseRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.name));
        const Text sName = row.name;
        EXPECT_EQ(CapitaliseName(sName), row.result);
        EXPECT_EQ(sName, row.name);
    }
}

TEST(CapitaliseName, SeparatorAtTheLastPositionThatFits) {
    const Text result = CapitaliseName(Placed(32767, u'a', {{32766, u'-'}}));
    EXPECT_EQ(result, Placed(32767, u'a', {{1, u'A'}, {32766, u'-'}, {32767, u'A'}}));
    // Positions count in the trimmed text.
    EXPECT_EQ(CapitaliseName(Joined({u"  ", Placed(32767, u'a', {{32766, u'-'}}), u" "})), result);
    // One character shorter, a separator at the very end is harmless.
    EXPECT_EQ(CapitaliseName(Placed(32766, u'a', {{32766, u'-'}})),
              Placed(32766, u'a', {{1, u'A'}, {32766, u'-'}}));
    // Longer texts are fine while no separator lies near the boundary.
    EXPECT_EQ(CapitaliseName(Placed(40000, u'a', {{100, u'.'}})),
              Placed(40000, u'a', {{1, u'A'}, {100, u'.'}, {101, u'A'}}));
}

// A separator at p needs position p + 1, or p + 2 if "&" follows: 32766 with "&" behind it leads
// to 32768, and so does a separator at 32767.
TEST(CapitaliseName, OverflowNearTheEndOfALongText) {
    const std::vector<Text> names = {
        Placed(32767, u'a', {{32766, u'-'}, {32767, u'&'}}),
        Placed(32767, u'a', {{32767, u'-'}}),
        Placed(32767, u'a', {{32767, u'\\'}}),
        Placed(40000, u'a', {{35000, u' '}}),
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Raises(kOverflow, [&] { CapitaliseName(names[i]); }));
    }
}

} // namespace
