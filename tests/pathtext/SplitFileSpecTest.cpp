/*
 * Checks SplitFileSpec, which trims a file specification, returns the file name and writes drive
 * and folder to two output texts. The drive runs up to the first ":", and what follows is split
 * into folder and file. The drive is written before the folder, so an overflow in between leaves a
 * new drive beside the old folder; the last two tests pin down both stages.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::SplitFileSpec;
using pathtext_test::Joined;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

// The old values are ones that no row expects, so an output that was not written shows up even
// where the right result is empty.
const Text kOldDrive = u"old drive";
const Text kOldFolder = u"old folder";

struct SplitRow {
    Text fileSpec;
    Text drive;
    Text folder;
    Text file;
};

TEST(SplitFileSpec, WorkedExamples) {
    // With no "." behind the drive, the last part belongs to the folder: "C:\A\B" gives the folder
    // "\A\B\" and no file. A "." in a folder name cuts the folder in front of that name, so
    // "C:\A.B\C\x.lic" gives "\" and "x.lic", and the three results do not add up to the input.
    const std::vector<SplitRow> rows = {
        {u"C:\\A\\B\\file.lic", u"C:", u"\\A\\B\\", u"file.lic"},
        {u"C:file.lic", u"C:", u"", u"file.lic"},
        {u"file.lic", u"", u"", u"file.lic"},
        {u"C:\\A\\B\\", u"C:", u"\\A\\B\\", u""},
        {u"C:\\A\\B", u"C:", u"\\A\\B\\", u""},
        {u"C:\\A\\B\\file", u"C:", u"\\A\\B\\file\\", u""},
        {u"\\\\srv\\sh\\x.lic", u"", u"\\\\srv\\sh\\", u"x.lic"},
        {u"", u"", u"", u""},
        {u"   ", u"", u"", u""},
        {u"  C:\\A\\x.lic  ", u"C:", u"\\A\\", u"x.lic"},
        {u"C:", u"C:", u"", u""},
        {u"abc", u"", u"abc", u""},
        {u"C:\\x.lic", u"C:", u"\\", u"x.lic"},
        {u"C:\\A.B\\C", u"C:", u"\\", u"C"},
        {u"C:\\A.B\\C\\x.lic", u"C:", u"\\", u"x.lic"},
        {u"C:\\A\\B.C\\x.lic", u"C:", u"\\A\\", u"x.lic"},
        {u".\\x.lic", u"", u"", u"x.lic"},
        {u"x:y:z.lic", u"x:", u"", u"y:z.lic"},
        {u"C: \\A\\x.lic", u"C:", u" \\A\\", u"x.lic"},
        {u"C:\\Program Files\\Tool\\TALVO.LIC", u"C:", u"\\Program Files\\Tool\\", u"TALVO.LIC"},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.fileSpec));
        const Text sFileSpec = row.fileSpec;
        // Both outputs are overwritten whatever they held.
        Text sDrive = kOldDrive;
        Text sFolder = kOldFolder;
        EXPECT_EQ(SplitFileSpec(sFileSpec, sDrive, sFolder), row.file);
        EXPECT_EQ(sDrive, row.drive);
        EXPECT_EQ(sFolder, row.folder);
        EXPECT_EQ(sFileSpec, row.fileSpec);
    }
}

TEST(SplitFileSpec, LongSpecificationsThatFit) {
    {
        // A ":" at 32767 is a drive of 32767 characters; nothing is left behind it.
        Text sDrive = kOldDrive;
        Text sFolder = kOldFolder;
        const Text spec = Placed(32767, u'a', {{32767, u':'}});
        EXPECT_EQ(SplitFileSpec(spec, sDrive, sFolder), u"");
        EXPECT_EQ(sDrive, spec);
        EXPECT_EQ(sFolder, u"");
    }
    {
        // 32766 characters behind the drive: the longest rest that LastPos accepts.
        Text sDrive;
        Text sFolder;
        // The folder's 1 + 32759 + 1 characters and the 5 of "x.lic" make 32766.
        const Text folder = Joined({u"\\", Placed(32759, u'a'), u"\\"});
        EXPECT_EQ(SplitFileSpec(Joined({u"C:", folder, u"x.lic"}), sDrive, sFolder), u"x.lic");
        EXPECT_EQ(sDrive, u"C:");
        EXPECT_EQ(sFolder, folder);
    }
    {
        // Spaces around the whole file specification do not count.
        Text sDrive;
        Text sFolder;
        const Text spec =
            Joined({u"   ", Placed(32766, u'a', {{1, u'\\'}, {32761, u'\\'}, {32763, u'.'}})});
        // Trimmed, the text has 32766 characters. Its last "\" is at 32761, so the file name is
        // the five characters from 32762 on.
        EXPECT_EQ(SplitFileSpec(spec, sDrive, sFolder), u"a.aaa");
        EXPECT_EQ(sFolder, Joined({u"\\", Placed(32759, u'a'), u"\\"}));
    }
}

TEST(SplitFileSpec, OverflowBeforeTheDriveLeavesBothOutputs) {
    Text sDrive = kOldDrive;
    Text sFolder = kOldFolder;
    EXPECT_TRUE(Raises(kOverflow, [&] {
        // The ":" itself stands one place too high, so the call fails before there is a drive to
        // write.
        SplitFileSpec(Placed(32768, u'a', {{32768, u':'}}), sDrive, sFolder);
    }));
    EXPECT_EQ(sDrive, kOldDrive);
    EXPECT_EQ(sFolder, kOldFolder);
}

TEST(SplitFileSpec, OverflowAfterTheDriveLeavesTheOldFolder) {
    // Behind "C:" the first row has 1 + 32760 + 6 = 32767 characters. The second has no ":", so
    // the old drive is replaced by an empty one before the overflow.
    const std::vector<SplitRow> rows = {
        {Joined({u"C:\\", Placed(32760, u'a'), u"\\x.lic"}), u"C:", u"", u""},
        {Placed(32767, u'a', {{1, u'\\'}}), u"", u"", u""},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.fileSpec.size());
        Text sDrive = kOldDrive;
        Text sFolder = kOldFolder;
        EXPECT_TRUE(Raises(kOverflow, [&] { SplitFileSpec(row.fileSpec, sDrive, sFolder); }));
        EXPECT_EQ(sDrive, row.drive);
        EXPECT_EQ(sFolder, kOldFolder);
    }
}

} // namespace
