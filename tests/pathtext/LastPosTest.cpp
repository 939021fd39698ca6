/*
 * Checks LastPos, which gives the 1-based position of the last match of one text in another, or 0
 * without a match. The result is a signed 16-bit number, so the last two tests try lengths on
 * either side of 32766, the longest source that can be searched.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::LastPos;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

struct LastPosRow {
    Text source;
    Text find;
    std::int16_t position;
};

TEST(LastPos, WorkedExamples) {
    // Matches may overlap ("aa" in "aaa" is at 2), and case counts. An empty search text is found
    // behind the last character: at 4 for "abc".
    const std::vector<LastPosRow> rows = {
        {u"C:\\A\\B\\file.lic", u".", 12},
        {u"C:\\A\\B\\file.lic", u"\\", 7},
        {u"abcabc", u"bc", 5},
        {u"aaa", u"aa", 2},
        {u"abc", u"x", 0},
        {u"ab", u"abc", 0},
        {u"abc", u"", 4},
        {u"", u"", 1},
        {u"abc", u"abc", 1},
        {u"Abc", u"a", 0},
    };
    for (const LastPosRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.source) + " in " +
                     testing::PrintToString(row.find));
        EXPECT_EQ(LastPos(row.source, row.find), row.position);
    }
}

TEST(LastPos, LongestSourceThatFits) {
    EXPECT_EQ(LastPos(Placed(32766, u'a', {{3, u'.'}, {32766, u'.'}}), u"."), 32766);
    EXPECT_EQ(LastPos(Placed(32766, u'a'), u""), 32767);
    // A text longer than the source is not searched, however long the source.
    EXPECT_EQ(LastPos(Placed(32766, u'a'), Placed(32767, u'a')), 0);
}

TEST(LastPos, OverflowCases) {
    // The source holds no ".", so its length of 32767 alone causes the overflow.
    EXPECT_TRUE(Raises(kOverflow, [] { LastPos(Placed(32767, u'a'), u"."); }));
    EXPECT_TRUE(Raises(kOverflow, [] { LastPos(Placed(32767, u'a'), u""); }));
    EXPECT_TRUE(Raises(kOverflow, [] { LastPos(Placed(40000, u'a'), Placed(32767, u'a')); }));
    // The length of the search text is taken first, even when it is longer than the source.
    EXPECT_TRUE(Raises(kOverflow, [] { LastPos(u"abc", Placed(32768, u'a')); }));
}

} // namespace
