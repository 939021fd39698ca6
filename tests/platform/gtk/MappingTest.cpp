// The small lookup rules of the dialogs: message style to icon, the dialog's initial folder.

#include <gtest/gtest.h>

#include "MessageBox.h"
#include "OpenDialog.h"

namespace gtkplatform {
namespace {

TEST(MappingTest, StyleChoosesTheIcon) {
    using installer::MessageStyle;
    const std::pair<MessageStyle, MessageIcon> cases[] = {
        {MessageStyle::OkOnly, MessageIcon::None},
        {MessageStyle::Critical, MessageIcon::Error},
    };
    for (const auto& [style, icon] : cases) {
        EXPECT_EQ(IconForStyle(style), icon) << "style " << static_cast<int>(style);
    }
}

TEST(MappingTest, ADriveAloneMeansTheCurrentFolder) {
    EXPECT_TRUE(IsDriveOnly(u"c:"));
    EXPECT_TRUE(IsDriveOnly(u"D:"));
    EXPECT_FALSE(IsDriveOnly(u"c:\\"));
    EXPECT_FALSE(IsDriveOnly(u"\\opt"));
    EXPECT_FALSE(IsDriveOnly(u""));
    EXPECT_FALSE(IsDriveOnly(u"1:"));
}

} // namespace
} // namespace gtkplatform
