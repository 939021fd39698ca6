// The helper that the program hands a licence to: applylic-helper beside it, through pkexec.

#include <gtest/gtest.h>

#include "Elevation.h"

namespace linuxplatform {
namespace {

TEST(HelperBesideTest, IsTheProgramsOwnHelperThroughPkexec) {
    const PrivilegedHelper helper = HelperBeside("/opt/zav");
    EXPECT_EQ(helper.consentProgram, "/usr/bin/pkexec");
    EXPECT_EQ(helper.helperProgram, "/opt/zav/applylic-helper");
    EXPECT_EQ(HelperBeside("/").helperProgram, "/applylic-helper");
}

} // namespace
} // namespace linuxplatform
