// The one table of the command-line installer's words for the faults of the file operations.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FaultReason.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace {

using installer::FileKind;

std::string ReasonOfRaised(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const pathtext::RuntimeError& error) {
        return cli::ReasonOf(error);
    }
    return "nothing raised";
}

TEST(FaultReasonTest, EachFaultHasItsSentence) {
    struct Case {
        std::function<void()> raise;
        const char* reason;
    };
    const Case cases[] = {
        {[] { throw installer::IsDevice(); }, "it is a device, not a regular file"},
        {[] { throw installer::SourceChanged(); }, "it changed while it was copied"},
        {[] { throw installer::NotRegularFile(FileKind::Folder, installer::kPermissionDenied); },
         "it is a folder, not a licence file"},
        {[] { throw installer::NotRegularFile(FileKind::Fifo, installer::kPathFileAccessError); },
         "it is a FIFO, not a regular file"},
        {[] { throw installer::NotRegularFile(FileKind::Socket, installer::kPathFileAccessError); },
         "it is a socket, not a regular file"},
        {[] { throw installer::NotRegularFile(FileKind::Other, installer::kPathFileAccessError); },
         "it is something else, not a regular file"},
        {[] { throw installer::ForeignLink(1000); },
         "it is a symbolic link owned by user 1000, which this program does not follow when it "
         "runs as root: only root's own links are followed"},
        {[] { throw installer::WrongInputLength(10); },
         "standard input did not hold exactly 10 bytes"},
        // A failed system call says what the system said, whatever its number.
        {[] { throw installer::WriteRefused("Permission denied"); }, "Permission denied"},
        {[] { throw installer::SystemFailure(installer::kDiskFull, "No space left on device"); },
         "No space left on device"},
        // Any other run-time error gives its description.
        {[] { installer::RaiseError(installer::kBadFileName); }, "Bad file name or number"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ReasonOfRaised(test.raise), test.reason);
    }
}

// The window program reports numbers: each fault keeps the legacy program's.
TEST(FaultReasonTest, EachFaultKeepsTheWindowProgramsNumber) {
    EXPECT_EQ(installer::IsDevice().number(), installer::kPathFileAccessError);
    EXPECT_EQ(installer::SourceChanged().number(), installer::kPathFileAccessError);
    EXPECT_EQ(installer::WrongInputLength(1).number(), installer::kPathFileAccessError);
    EXPECT_EQ(installer::WriteRefused("x").number(), installer::kPermissionDenied);
    EXPECT_EQ(installer::ForeignLink(1000).number(), installer::kPermissionDenied);
    EXPECT_STREQ(installer::SourceChanged().what(), "Path/File access error");
}

} // namespace
