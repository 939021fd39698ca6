#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::FolderPart;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

struct FolderPartRow {
    Text path;
    Text folder;
};

TEST(FolderPart, WorkedExamples) {
    const std::vector<FolderPartRow> rows = {
        {u"", u""},
        {u".", u""},
        {u".\\sub\\x", u""},
        {u"C:", u"C:"},
        {u"C:\\", u"C:\\"},
        {u"C:\\Apps\\Tool", u"C:\\Apps\\Tool\\"},
        {u"C:\\Apps\\Tool\\", u"C:\\Apps\\Tool\\"},
        {u"C:\\Apps\\My.Tools\\Bin", u"C:\\Apps\\"},
        {u"C:\\Apps\\My.Tools\\", u"C:\\Apps\\"},
        {u"C:\\Program Files\\Tool 1.0", u"C:\\Program Files\\"},
        {u"\\\\server\\share\\dir", u"\\\\server\\share\\dir\\"},
        {u"file.txt", u"file.txt"},
        {u"a.b.c", u"a.b.c"},
        {u"C:\\a\\b.txt", u"C:\\a\\"},
        {u"C:\\Apps\\Tool.exe", u"C:\\Apps\\"},
        {u"C:file.txt", u"C:"},
        {u"\\file.txt", u"\\"},
        {u"Apps\\Tool", u"Apps\\Tool\\"},
        {u"C:\\\\Apps", u"C:\\\\Apps\\"},
        {u"C:\\Apps\\Tool ", u"C:\\Apps\\Tool\\"},
        {u"Tool ", u"Tool\\"},
        {u" ", u"\\"},
        {u"C:\\A\\ ", u"C:\\A\\\\"},
        // A quoted stretch keeps its "\" inside one token, so the text comes back whole.
        {u"\"a\\b\"", u"\"a\\b\""},
        {u"x\\\"a\\b\"", u"x\\\"a\\b\"\\"},
    };
    for (const FolderPartRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.path));
        const Text sPath = row.path;
        EXPECT_EQ(FolderPart(sPath), row.folder);
        EXPECT_EQ(sPath, row.path);
    }
}

TEST(FolderPart, LongPathsBelowTheOverflowBoundary) {
    // The first "." at 32767 still fits: the path is cut behind the "\" in front of it.
    EXPECT_EQ(FolderPart(Placed(32767, u'a', {{5, u'\\'}, {32767, u'.'}})), Text(u"aaaa\\"));
    // 32767 characters are rebuilt with a closing "\".
    const Text rebuilt = Placed(32767, u'a', {{10, u'\\'}});
    EXPECT_EQ(FolderPart(rebuilt), rebuilt + u"\\");
    // Longer texts pass when no token boundary needs a position: one ending in "\" or one
    // without any "\".
    const Text endsInSeparator = Placed(40000, u'a', {{10, u'\\'}, {40000, u'\\'}});
    EXPECT_EQ(FolderPart(endsInSeparator), endsInSeparator);
    const Text noSeparator = Placed(40000, u'a');
    EXPECT_EQ(FolderPart(noSeparator), noSeparator);
}

TEST(FolderPart, OverflowCases) {
    EXPECT_TRUE(Raises(kOverflow, [] { FolderPart(Placed(32768, u'a', {{32768, u'.'}})); }));
    EXPECT_TRUE(Raises(kOverflow, [] { FolderPart(Placed(32768, u'a', {{10, u'\\'}})); }));
}

} // namespace
