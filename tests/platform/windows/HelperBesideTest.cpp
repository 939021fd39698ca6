// The helper that the program hands a licence to: ApplyLicHelper.exe beside it, with consent.

#include <windows.h>

#include <gtest/gtest.h>

#include "Elevation.h"

namespace {

TEST(HelperBesideTest, IsApplyLicHelperInTheProgramsFolder) {
    EXPECT_EQ(windowsplatform::HelperBeside(L"C:\\Program Files\\ZAV").helperProgram,
              L"C:\\Program Files\\ZAV\\ApplyLicHelper.exe");
    EXPECT_EQ(windowsplatform::HelperBeside(L"C:\\").helperProgram, L"C:\\ApplyLicHelper.exe");
    // Started with the consent that UAC asks for.
    EXPECT_NE(dynamic_cast<windowsplatform::RunAsLauncher*>(
                  &windowsplatform::HelperBeside(L"C:\\").launcher),
              nullptr);
}

} // namespace
