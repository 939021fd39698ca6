// The quoting of one argument of the helper's command line.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Elevation.h"
#include "HelperCommandLines.h"

namespace {

using windows_tests::ParseArguments;

TEST(QuoteArgumentTest, TheCRuntimeReadsTheArgumentBack) {
    for (const std::wstring argument :
         {L"TALVO.LIC", L"TALVO.MY LIC", L"C:\\Users\\Jo Smith\\AppData\\Local\\Temp\\lic1.tmp",
          L"\\\\server\\share\\a b\\", L"quote\"inside", L"back\\\"slash\\\\\"", L""}) {
        EXPECT_EQ(ParseArguments(windowsplatform::QuoteArgument(argument)),
                  std::vector<std::wstring>{argument})
            << testing::PrintToString(argument);
    }
}

} // namespace
