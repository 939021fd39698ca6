// The small lookup rules of the dialogs: message style to icon, the dialog's initial folder.

#include <gtest/gtest.h>

#include "MessageBox.h"
#include "OpenDialog.h"

namespace gtkplatform {
namespace {

TEST(MessageDialog, StyleChoosesTheIcon) {
    const std::pair<int, MessageIcon> cases[] = {
        {0, MessageIcon::None},     {16, MessageIcon::Error},       {32, MessageIcon::Question},
        {48, MessageIcon::Warning}, {64, MessageIcon::Information}, {16 + 1, MessageIcon::Error},
    };
    for (const auto& [style, icon] : cases) {
        EXPECT_EQ(IconForStyle(style), icon) << "style " << style;
    }
}

TEST(OpenDialog, ADriveAloneMeansTheCurrentFolder) {
    EXPECT_TRUE(IsDriveOnly(u"c:"));
    EXPECT_TRUE(IsDriveOnly(u"D:"));
    EXPECT_FALSE(IsDriveOnly(u"c:\\"));
    EXPECT_FALSE(IsDriveOnly(u"\\opt"));
    EXPECT_FALSE(IsDriveOnly(u""));
    EXPECT_FALSE(IsDriveOnly(u"1:"));
}

} // namespace
} // namespace gtkplatform
