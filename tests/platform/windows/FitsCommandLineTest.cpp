// Whether the helper's command line, with the licence in it, fits what Windows starts.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Elevation.h"
#include "HelperCommandLines.h"

namespace {

using windows_tests::LicenceBytes;

TEST(FitsCommandLineTest, CountsTheQuotedProgramTheParametersAndTheTerminatingZero) {
    const std::wstring parameters = windowsplatform::WriteLicenceParameters(
        L"TALVO.LIC", LicenceBytes(windowsplatform::kLargestLicenceWithConsent));
    // Room for a program path of a thousand characters.
    const std::wstring longProgram = L"C:\\" + std::wstring(1000, L'a') + L"\\ApplyLicHelper.exe";
    EXPECT_TRUE(windowsplatform::FitsCommandLine(longProgram, parameters));
    // Two quotes, a space and the zero: one character too many, then exactly enough.
    const std::wstring filling(windowsplatform::kLongestCommandLine - 3 - parameters.size(), L'b');
    EXPECT_FALSE(windowsplatform::FitsCommandLine(filling, parameters));
    EXPECT_TRUE(windowsplatform::FitsCommandLine(filling.substr(1), parameters));
}

} // namespace
