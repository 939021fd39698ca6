// The Open dialog's own failures carry the numbers and descriptions that the legacy dialog gave.

#include <gtest/gtest.h>

#include <string>

#include "installer/Errors.h"

namespace {

TEST(DialogFailureTest, EachFailureHasTheLegacyNumberAndDescription) {
    struct Case {
        installer::DialogFault fault;
        int number;
        const char* description;
    };
    const Case cases[] = {
        {installer::DialogFault::BufferTooSmall, 20476, "The file name buffer is too small"},
        {installer::DialogFault::InvalidFileName, 20477, "Invalid file name"},
        {installer::DialogFault::Failed, -32768, "The common dialog function failed"},
    };
    for (const Case& test : cases) {
        const installer::DialogFailure failure(test.fault);
        EXPECT_EQ(failure.number(), test.number) << test.description;
        EXPECT_EQ(std::string(failure.what()), test.description);
    }
}

// The cancel that the command asks for as an error.
TEST(DialogFailureTest, ACancelIsTheLegacyCancelError) {
    const installer::CancelSelected cancel;
    EXPECT_EQ(cancel.number(), 32755);
    EXPECT_EQ(std::string(cancel.what()), "Cancel was selected.");
}

} // namespace
