/*
 * Checks the three functions that cut a name at its first ".": FileBaseName gives the text in
 * front, FileExtension the text behind it in capitals, and ChangeExtension puts a new ending
 * there. Tables cover the short names. The later tests place the "." on either side of position
 * 32767, the highest that a signed 16-bit number holds, and then try long names without any ".".
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::ChangeExtension;
using modLic::FileBaseName;
using modLic::FileExtension;
using pathtext_test::Joined;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

struct NameRow {
    Text name;
    Text result;
};

TEST(FileBaseName, EdgeCases) {
    // The first "." counts, not the last, so "a.b.c" gives "a". Spaces belong to the name and are
    // not trimmed.
    const std::vector<NameRow> rows = {
        {u"My File.Lic", u"My File"}, {u"a.b.c", u"a"}, {u"name", u"name"},
        {u"name.", u"name"},          {u".lic", u""},   {u"", u""},
        {u" x .lic ", u" x "},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.name));
        EXPECT_EQ(FileBaseName(row.name), row.result);
    }
}

TEST(FileExtension, EdgeCases) {
    const std::vector<NameRow> rows = {
        {u"My File.Lic", u"LIC"}, {u"a.b.c", u"B.C"}, {u"licence.old.lic", u"OLD.LIC"},
        {u".lic", u"LIC"},        {u"name.", u""},    {u"name", u""},
        {u" x .lic ", u"LIC "},   {u"", u""},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.name));
        EXPECT_EQ(FileExtension(row.name), row.result);
    }
}

struct ChangeRow {
    Text name;
    Text extension;
    Text result;
};

TEST(ChangeExtension, EdgeCases) {
    // A "." is added unless the extension holds one anywhere: "file.txt" with "b.c" is cut to
    // "file" and becomes "fileb.c". Names that are empty or end in "\" or ":" come back unchanged.
    // The first "." may stand in a folder, so "dir.old\file.txt" loses its file name too and gives
    // "dir.X".
    const std::vector<ChangeRow> rows = {
        {u"TALVO", u"LIC", u"TALVO.LIC"},
        {u"TALVO", u".LIC", u"TALVO.LIC"},
        {u"TALVO", u"", u"TALVO."},
        {u"a.b.c", u"X", u"a.X"},
        {u"a.b.c", u"", u"a."},
        {u"name.", u"", u"name."},
        {u"name", u"", u"name."},
        {u".hidden", u"X", u".X"},
        {u"file.txt", u"b.c", u"fileb.c"},
        {u"name", u"b.c", u"nameb.c"},
        {u"name", u".", u"name."},
        {u"dir\\", u"LIC", u"dir\\"},
        {u"dir.x\\", u"", u"dir.x\\"},
        {u"C:", u"LIC", u"C:"},
        {u"", u"LIC", u""},
        {u"", u"", u""},
        {u"dir\\file.txt", u"X", u"dir\\file.X"},
        {u"dir.old\\file.txt", u"X", u"dir.X"},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.name) + " " +
                     testing::PrintToString(row.extension));
        const Text sFileName = row.name;
        const Text sExt = row.extension;
        EXPECT_EQ(ChangeExtension(sFileName, sExt), row.result);
        EXPECT_EQ(sFileName, row.name);
        EXPECT_EQ(sExt, row.extension);
    }
}

TEST(FileNameParts, FirstDotAtTheLastPositionThatFits) {
    // Of the 32800 characters, 32766 stand in front of the "." and 33 behind it.
    const Text name = Placed(32800, u'a', {{32767, u'.'}});
    EXPECT_EQ(FileBaseName(name), Text(32766, u'a'));
    EXPECT_EQ(ChangeExtension(name, u""), Text(32766, u'a') + u".");
    EXPECT_EQ(FileExtension(name), Text(33, u'A'));
}

TEST(FileNameParts, FirstDotBeyondTheLastPositionThatFits) {
    const Text name = Placed(32800, u'a', {{32768, u'.'}});
    const std::vector<std::function<void()>> calls = {
        [&] { FileBaseName(name); },
        [&] { FileExtension(name); },
        [&] { ChangeExtension(name, u""); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Raises(kOverflow, calls[i]));
    }
    // A non-empty extension takes the position at full width.
    EXPECT_EQ(ChangeExtension(name, u"LIC"), Text(32767, u'a') + u".LIC");
}

TEST(FileNameParts, LongNamesWithoutDotNeverFail) {
    // Without a "." there is no position to hold in 16 bits, so the length alone does no harm.
    const Text name = Placed(40000, u'a');
    EXPECT_EQ(FileBaseName(name), name);
    EXPECT_EQ(FileExtension(name), u"");
    EXPECT_EQ(ChangeExtension(name, u""), name + u".");
}

TEST(FileExtension, CountBehindTheFirstDot) {
    // 32767 characters behind the "." still fit; 32768 do not.
    EXPECT_EQ(FileExtension(Joined({u".", Text(32767, u'b')})), Text(32767, u'B'));
    EXPECT_TRUE(Raises(kOverflow, [] { FileExtension(Joined({u".", Text(32768, u'b')})); }));
    // The count behind the "." decides, not where the "." stands: here it is at 3, and the call
    // still overflows.
    EXPECT_TRUE(Raises(kOverflow, [] { FileExtension(Joined({u"ab.", Text(32768, u'b')})); }));
}

} // namespace
