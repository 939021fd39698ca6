/*
 * Pins the edge cases of the text primitives: positions count from 1, a search without a hit gives
 * 0, and a count past the end takes what is there. Starts below 1, negative counts and numbers
 * outside 16 bits must raise a run-time error, which Raises compares by number and description.
 */
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace {

using namespace pathtext;
using pathtext_test::kInvalidCall;
using pathtext_test::kOverflow;
using pathtext_test::Raises;

static_assert(std::is_base_of_v<std::runtime_error, modLic::RuntimeError>);

TEST(TextPrimitives, SearchesAndTakes) {
    const Text text = u"abcabc";
    EXPECT_EQ(SearchFrom(1, text, u"c"), 3);
    EXPECT_EQ(SearchFrom(4, text, u"c"), 6);
    EXPECT_EQ(SearchFrom(7, text, u"c"), 0);
    EXPECT_EQ(SearchFrom(1, text, u"C"), 0);
    // The last position is inclusive: the second c stands at 6, so 4 to 5 misses it and 4 to 6
    // finds it.
    EXPECT_EQ(SearchBetween(4, 5, text, u"c"), 0);
    EXPECT_EQ(SearchBetween(4, 6, text, u"c"), 6);
    EXPECT_EQ(TakeFirst(text, 0), u"");
    EXPECT_EQ(TakeFirst(text, 9), text);
    EXPECT_EQ(TakeLast(text, 2), u"bc");
    EXPECT_EQ(TakeLast(text, 9), text);
    // One past the six characters is still a valid start and gives an empty text; only starts
    // below 1 raise.
    EXPECT_EQ(TakeFrom(text, 7), u"");
    EXPECT_EQ(TakeMiddle(text, 5, 9), u"bc");
    // Only the space character is trimmed, so the tab and the line feed stay.
    EXPECT_EQ(TrimSpaces(u"  \ta b\n  "), u"\ta b\n");
    EXPECT_EQ(TrimTrailingSpaces(u"  a  "), u"  a");
}

TEST(TextPrimitives, SixteenBitRange) {
    EXPECT_EQ(ToInt16(32767), 32767);
    EXPECT_EQ(ToInt16(-32768), -32768);
    EXPECT_TRUE(Raises(kOverflow, [] { ToInt16(32768); }));
    EXPECT_TRUE(Raises(kOverflow, [] { ToInt16(-32769); }));
}

TEST(TextPrimitives, InvalidProcedureCalls) {
    const Text text = u"abc";
    const std::vector<std::function<void()>> calls = {
        [&] { SearchFrom(0, text, u"a"); }, [&] { SearchFrom(-1, text, u"a"); },
        [&] { TakeFirst(text, -1); },       [&] { TakeLast(text, -1); },
        [&] { TakeFrom(text, 0); },         [&] { TakeMiddle(text, 0, 1); },
        [&] { TakeMiddle(text, 1, -1); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The calls have no names, so the trace gives the index of the one that failed.
        SCOPED_TRACE(i);
        EXPECT_TRUE(Raises(kInvalidCall, calls[i]));
    }
}

} // namespace
