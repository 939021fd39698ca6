#include <gtest/gtest.h>

#include "NativePath.h"

namespace {

TEST(NativePathTest, KeepsEveryCodeUnitBothWays) {
    const std::u16string texts[] = {u"", u"C:\\Apps\\Tool", u"\u00C5lborg Stra\u00DFe.lic",
                                    u"\U0001F512 padlock", u"\xD800 lone surrogate"};
    for (const std::u16string& text : texts) {
        const std::wstring wide = windowsplatform::ToWide(text);
        ASSERT_EQ(wide.size(), text.size());
        EXPECT_EQ(windowsplatform::FromWide(wide), text);
    }
}

TEST(NativePathTest, CopiesCodeUnitsUnchanged) {
    EXPECT_EQ(windowsplatform::ToWide(u"\u00C6r\u00F8"), std::wstring(L"\u00C6r\u00F8"));
    EXPECT_EQ(windowsplatform::FromWide(L"T\u00F6\u00F6l"), std::u16string(u"T\u00F6\u00F6l"));
}

} // namespace
