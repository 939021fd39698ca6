/*
 * Checks which folders MakeFolderTree hands to its callback, and in what order, without touching a
 * disk. FolderRecorder takes the place of the creation: it notes the folders and can fail chosen
 * ones. Errors from the callback must be swallowed and the deeper levels still tried, while an
 * overflow in splitting the path must reach the caller.
 */
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PathTextTest.h"
#include "pathtext/modLic.h"

namespace {

using modLic::MakeFolderTree;
using pathtext_test::Joined;
using pathtext_test::kOverflow;
using pathtext_test::Placed;
using pathtext_test::Raises;
using pathtext_test::Text;

using Folders = std::vector<Text>;

// Records every folder that MakeFolderTree asks for, and fails the ones listed in failing.
class FolderRecorder {
public:
    explicit FolderRecorder(Folders failing = {}) : failing_(std::move(failing)) {}

    void operator()(const Text& folder) {
        // Noted before the failure is thrown, so tried also lists the folders that could not be
        // created.
        tried.push_back(folder);
        for (const Text& failing : failing_) {
            if (folder == failing) {
                throw std::runtime_error("Path/File access error");
            }
        }
    }

    Folders tried;

private:
    Folders failing_;
};

struct TreeRow {
    Text fullPath;
    Folders tried;
};

TEST(MakeFolderTree, FoldersTriedInPathOrder) {
    // A level is passed together with the levels above it. A last part without "." counts as a
    // folder, so "C:\A\B\file" gives three levels. A "." in a folder name ends the tree in front
    // of it, so "C:\A\B.C\x.lic" gives "C:\A" alone. A doubled "\" adds no empty level.
    const std::vector<TreeRow> rows = {
        {u"C:\\Program Files\\Tool\\TALVO.LIC", {u"C:\\Program Files", u"C:\\Program Files\\Tool"}},
        {u"C:\\A\\B\\C\\x.lic", {u"C:\\A", u"C:\\A\\B", u"C:\\A\\B\\C"}},
        {u"\\A\\B\\x.lic", {u"\\A", u"\\A\\B"}},
        {u"A\\B\\x.lic", {u"\\A", u"\\A\\B"}},
        {u"C:\\A\\B", {u"C:\\A", u"C:\\A\\B"}},
        {u"C:\\A\\B\\", {u"C:\\A", u"C:\\A\\B"}},
        {u"C:\\A\\B\\file", {u"C:\\A", u"C:\\A\\B", u"C:\\A\\B\\file"}},
        {u"  C:\\A\\B\\x.lic  ", {u"C:\\A", u"C:\\A\\B"}},
        {u"C:\\A\\\\B\\x.lic", {u"C:\\A", u"C:\\A\\B"}},
        {u"C:A\\B\\x.lic", {u"C:\\B"}},
        {u"C:\\A\\B.C\\x.lic", {u"C:\\A"}},
        {u"C:\\", {}},
        {u"\\", {}},
        {u"", {}},
        {u"   ", {}},
        // No folder at all in front of the file name: nothing to create, and no error.
        {u"C:\\x.lic", {}},
        {u"\\x.lic", {}},
        {u"x.lic", {}},
        {u"C:", {}},
        {u"C:x.lic", {}},
        {u"C:\\A.B\\x.lic", {}},
        // A network path keeps server and share as its root.
        {u"\\\\srv\\sh\\dir\\x.lic", {u"\\\\srv\\sh\\dir"}},
        {u"\\\\srv\\sh\\dir\\sub", {u"\\\\srv\\sh\\dir", u"\\\\srv\\sh\\dir\\sub"}},
        {u"\\\\srv\\sh\\x.lic", {}},
        {u"\\\\srv\\sh", {}},
        // The folder text "b:" has no "\" behind its first character: the count stops there.
        {u"C:ab:c.d\\x.lic", {u"C:\\b"}},
        // A quoted stretch keeps "\" inside one name.
        {u"C:\"\\a\\b\":c.d\\x.lic", {u"C:\\a", u"C:\\a\\b\""}},
    };
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.fullPath));
        const Text sFullPath = row.fullPath;
        FolderRecorder recorder;
        // std::ref lets the callback write to this recorder; a copy would keep the folders in a
        // list of its own.
        EXPECT_NO_THROW(MakeFolderTree(sFullPath, std::ref(recorder)));
        EXPECT_EQ(recorder.tried, row.tried);
        EXPECT_EQ(sFullPath, row.fullPath);
        for (const Text& folder : recorder.tried) {
            // None of the paths above contains "~:", so it could come only from the function
            // itself.
            EXPECT_EQ(folder.find(u"~:"), Text::npos);
        }
    }
}

TEST(MakeFolderTree, FailedLevelDoesNotStopDeeperLevels) {
    FolderRecorder recorder({u"C:\\A", u"C:\\A\\B"});
    EXPECT_NO_THROW(MakeFolderTree(u"C:\\A\\B\\C\\x.lic", std::ref(recorder)));
    EXPECT_EQ(recorder.tried, (Folders{u"C:\\A", u"C:\\A\\B", u"C:\\A\\B\\C"}));
}

TEST(MakeFolderTree, RunTimeErrorsOfTheCreationAreIgnoredToo) {
    Folders tried;
    // This callback fails at every call, and the second level is still asked for.
    EXPECT_NO_THROW(MakeFolderTree(u"C:\\A\\B\\x.lic", [&](const Text& folder) {
        tried.push_back(folder);
        throw modLic::RuntimeError(75, "Path/File access error");
    }));
    EXPECT_EQ(tried, (Folders{u"C:\\A", u"C:\\A\\B"}));
}

TEST(MakeFolderTree, LongestPathThatFits) {
    // 32766 characters behind the drive, the most that the split accepts.
    const Text folder = Placed(32759, u'a');
    FolderRecorder recorder;
    MakeFolderTree(Joined({u"C:\\", folder, u"\\x.lic"}), std::ref(recorder));
    EXPECT_EQ(recorder.tried, Folders{Joined({u"C:\\", folder})});
}

// One character more than in the test above: 1 + 32760 + 6 = 32767 behind the drive. The split
// comes before the first folder is asked for, so this failure leaves no half-made tree.
TEST(MakeFolderTree, OverflowReachesTheCallerBeforeAnyCreation) {
    FolderRecorder recorder;
    EXPECT_TRUE(Raises(kOverflow, [&] {
        MakeFolderTree(Joined({u"C:\\", Placed(32760, u'a'), u"\\x.lic"}), std::ref(recorder));
    }));
    EXPECT_TRUE(recorder.tried.empty());
}

} // namespace
