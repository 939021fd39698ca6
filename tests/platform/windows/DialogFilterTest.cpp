/*
 * Checks the conversion of a bar-separated filter into the NUL-separated list that Windows file
 * dialogs read.
 */
#include <gtest/gtest.h>

#include "OpenDialog.h"

namespace {

using namespace std::string_literals;

TEST(DialogFilterTest, BarsBecomeNulsAndTheListEndsInTwo) {
    const std::wstring filter = windowsplatform::DialogFilter(L"License File (*.Lic)|*.Lic");
    // The s suffix keeps the embedded NULs in the expected text.
    EXPECT_EQ(filter, L"License File (*.Lic)\0*.Lic\0"s);
    EXPECT_EQ(filter.c_str()[filter.size()], L'\0') << "the string's own terminator is the second";
}

TEST(DialogFilterTest, KeepsSeveralPairs) {
    EXPECT_EQ(windowsplatform::DialogFilter(L"Licences|*.Lic|All files|*.*"),
              L"Licences\0*.Lic\0All files\0*.*\0"s);
}

} // namespace
