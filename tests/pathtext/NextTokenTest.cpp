/*
 * Checks NextToken, which cuts one token out of a text and moves the caller's position behind the
 * delimiter, so that repeated calls walk through the text. Position -1 after a call says that
 * nothing is left. Position and delimiter are both the caller's variables: 0 becomes 1, and an
 * empty delimiter becomes character zero. Whole call sequences come first, then long texts around
 * position 32767, where a step too far must raise the overflow error.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::NextToken;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

struct Step {
    Text token;
    std::int16_t positionAfter;
};

// One row: successive calls on one text, each starting where the one before left the position.
struct CallSequence {
    Text text;
    Text delimiter;
    Text enclosure;
    // Counted from 1. A 0 starts at the first character too; a negative position gives an empty
    // token and stays as it is.
    std::int16_t startPosition;
    std::vector<Step> steps;
};

// In "C:\A\B" the first "\" is at 3, so the token is "C:" and the position 4. A delimiter at the
// end leaves one more, empty token. The last token loses its trailing spaces; earlier ones keep
// theirs. Only the first quoted stretch behind the position hides delimiters: in "a"x"b,c",d the
// comma at 7 still cuts. The enclosure is removed when it is one character and stands at both ends
// of the token.
const std::vector<CallSequence> kSequences = {
    {u"C:\\A\\B", u"\\", u"", 1, {{u"C:", 4}, {u"A", 6}, {u"B", -1}}},
    {u"C:\\A\\B", u"\\", u"", 0, {{u"C:", 4}, {u"A", 6}, {u"B", -1}}},
    {u"C:\\A\\B\\", u"\\", u"", 1, {{u"C:", 4}, {u"A", 6}, {u"B", 8}, {u"", -1}}},
    {u"", u"\\", u"", 1, {{u"", -1}}},
    {u"", u"\\", u"", 0, {{u"", -1}}},
    {u"abc", u"\\", u"", 3, {{u"c", -1}}},
    {u"abc", u"\\", u"", 4, {{u"", -1}}},
    {u"abc", u"\\", u"", 9, {{u"", -1}}},
    {u"abc", u"\\", u"", -1, {{u"", -1}}},
    {u"abc", u"\\", u"", -7, {{u"", -7}}},
    {u"a,,b", u",", u"", 1, {{u"a", 3}, {u"", 4}, {u"b", -1}}},
    {u"a, b, c", u", ", u"", 1, {{u"a", 4}, {u"b", 7}, {u"c", -1}}},
    {u"  a ,  b  ", u",", u"", 1, {{u"  a ", 6}, {u"  b", -1}}},
    {u"x,\"a,b\",y", u",", u"", 1, {{u"x", 3}, {u"\"a,b\"", 9}, {u"y", -1}}},
    {u"x,\"a,b\",y", u",", u"\"", 1, {{u"x", 3}, {u"a,b", 9}, {u"y", -1}}},
    {u"a,\"b,c\"", u",", u"", 1, {{u"a", 3}, {u"\"b,c\"", -1}}},
    {u"\"a\"x\"b,c\",d", u",", u"", 1, {{u"\"a\"x\"b", 8}, {u"c\"", 11}, {u"d", -1}}},
    {u"\",a,b", u",", u"", 1, {{u"\",a", 5}, {u"b", -1}}},
    {u"\"\"", u",", u"\"", 1, {{u"", -1}}},
    {u"'ab' ", u",", u"'", 1, {{u"ab", -1}}},
    {u"'ab' ,c", u",", u"'", 1, {{u"'ab' ", 7}, {u"c", -1}}},
    {u"'ab',c", u",", u"''", 1, {{u"'ab'", 6}, {u"c", -1}}},
    {u"abc", u"", u"", 1, {{u"abc", -1}}},
    {u"ab  ", u"", u"", 1, {{u"ab", -1}}},
    {Text(u"a\0b", 3), u"", u"", 1, {{u"a", 3}, {u"b", -1}}},
};

TEST(NextToken, WorkedCallSequences) {
    for (const CallSequence& row : kSequences) {
        SCOPED_TRACE(testing::PrintToString(row.text) + " delimiter " +
                     testing::PrintToString(row.delimiter) + " from " +
                     std::to_string(row.startPosition));
        std::int16_t iPos = row.startPosition;
        // Kept outside the loop over the steps: the first call may replace an empty delimiter, and
        // the next ones go on with character zero.
        Text sDelim = row.delimiter;
        for (const Step& step : row.steps) {
            EXPECT_EQ(NextToken(iPos, row.text, sDelim, row.enclosure), step.token);
            EXPECT_EQ(iPos, step.positionAfter);
        }
    }
}

TEST(NextToken, EmptyDelimiterIsReplacedByCharacterZero) {
    const Text characterZero(1, u'\0');
    // Replaced before the position is looked at, also on calls that return at once.
    for (const std::int16_t start : {std::int16_t{1}, std::int16_t{-1}, std::int16_t{9}}) {
        SCOPED_TRACE(start);
        std::int16_t iPos = start;
        Text sDelim;
        NextToken(iPos, u"abc", sDelim, u"");
        EXPECT_EQ(sDelim, characterZero);
    }
}

TEST(NextToken, LeavesTextEnclosureAndNonEmptyDelimiterAlone) {
    std::int16_t iPos = 1;
    const Text sText = u"x,'a',b";
    Text sDelim = u",";
    const Text sEncl = u"'";
    NextToken(iPos, sText, sDelim, sEncl);
    // The first call took "x"; this one takes the "a" out of its enclosure.
    EXPECT_EQ(NextToken(iPos, sText, sDelim, sEncl), u"a");
    EXPECT_EQ(sDelim, u",");
    EXPECT_EQ(sText, u"x,'a',b");
    EXPECT_EQ(sEncl, u"'");
}

TEST(NextToken, LongTextWithoutDelimiterAheadComesBackWhole) {
    // No delimiter at or after the position: no 16-bit position is ever needed.
    const Text text = Placed(40000, u'a', {{5, u'\\'}, {40000, u' '}});
    std::int16_t iPos = 10;
    Text sDelim = u"\\";
    // From 10 to 40000 there are 39991 characters, and the space at the end is dropped. The "\" at
    // 5 lies in front of the position and does not count.
    EXPECT_EQ(NextToken(iPos, text, sDelim, u""), Text(39990, u'a'));
    EXPECT_EQ(iPos, -1);
}

TEST(NextToken, LastPositionsBelowTheOverflowBoundary) {
    // A delimiter at 32766 leaves the position at 32767, which still fits.
    const Text text = Placed(32767, u'a', {{32766, u'\\'}});
    std::int16_t iPos = 32760;
    Text sDelim = u"\\";
    // Positions 32760 to 32765 make up the six characters.
    EXPECT_EQ(NextToken(iPos, text, sDelim, u""), u"aaaaaa");
    EXPECT_EQ(iPos, 32767);
    EXPECT_EQ(NextToken(iPos, text, sDelim, u""), u"a");
    EXPECT_EQ(iPos, -1);
}

TEST(NextToken, QuoteNearTheEndWithoutOverflow) {
    Text sDelim = u"\\";
    {
        // One character shorter: the quote stands at 32766, and the delimiter ends the token.
        const Text text = Placed(32766, u'a', {{10, u'\\'}, {32766, u'"'}});
        std::int16_t iPos = 1;
        EXPECT_EQ(NextToken(iPos, text, sDelim, u""), Text(9, u'a'));
        EXPECT_EQ(iPos, 11);
    }
    {
        // The quote at 32767 is not the first one behind the position: only the first counts.
        const Text text = Placed(32767, u'a', {{10, u'\\'}, {20, u'"'}, {32767, u'"'}});
        std::int16_t iPos = 1;
        EXPECT_EQ(NextToken(iPos, text, sDelim, u""), Text(9, u'a'));
        EXPECT_EQ(iPos, 11);
    }
    {
        // A lone quote one place earlier needs position 32767 only.
        const Text text = Placed(32767, u'a', {{32765, u'"'}, {32766, u','}});
        std::int16_t iPos = 32765;
        Text sComma = u",";
        // The "," directly behind a lone quote does not end the token, so the rest of the text
        // comes back whole.
        EXPECT_EQ(NextToken(iPos, text, sComma, u""), u"\",a");
        EXPECT_EQ(iPos, -1);
    }
}

struct OverflowCase {
    const char* name;
    Text text;
    Text delimiter;
    std::int16_t entryPosition;
    std::int16_t positionAfter;
};

// An overflow leaves the position where the failed call began; the one change that remains is 0 to
// 1. With ", " found at 32766 the next position would be 32766 + 2 = 32768, one too many.
TEST(NextToken, OverflowKeepsThePositionOfEntry) {
    const std::vector<OverflowCase> cases = {
        {"text longer than 32767 with a delimiter ahead", Placed(32768, u'a', {{10, u'\\'}}), u"\\",
         1, 1},
        {"delimiter found at 32768", Placed(32768, u'a', {{32768, u'\\'}}), u"\\", 5, 5},
        {"position 0 is rewritten to 1 first", Placed(32768, u'a', {{10, u'\\'}}), u"\\", 0, 1},
        {"character zero in a long text", Placed(32768, u'a', {{10, u'\0'}}), u"", 0, 1},
        {"position behind a final delimiter", Placed(32767, u'a', {{32767, u'\\'}}), u"\\", 3, 3},
        {"position behind a two-character delimiter",
         Placed(32767, u'a', {{32766, u','}, {32767, u' '}}), u", ", 3, 3},
        {"first quote at 32767 of 32767", Placed(32767, u'a', {{10, u'\\'}, {32767, u'"'}}), u"\\",
         1, 1},
        {"lone quote token at 32766", Placed(32767, u'a', {{32766, u'"'}, {32767, u','}}), u",",
         32766, 32766},
    };
    for (const OverflowCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::int16_t iPos = row.entryPosition;
        Text sDelim = row.delimiter;
        EXPECT_TRUE(Raises(kOverflow, [&] { NextToken(iPos, row.text, sDelim, u""); }));
        EXPECT_EQ(iPos, row.positionAfter);
        // An empty delimiter is replaced even when the call then fails.
        EXPECT_EQ(sDelim, row.delimiter.empty() ? Text(1, u'\0') : row.delimiter);
    }
}

} // namespace
