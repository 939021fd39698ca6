// The one table of the faults of the file operations: each type's legacy number and sentence.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "FaultReason.h"
#include "Raised.h"
#include "installer/Errors.h"
#include "installer/FileFaults.h"

namespace {

using installer::FileKind;

using test_support::RaisedBy;

// The sentence that the command line gives for the error raised, and what it says of a file it
// could not open.
std::string ReasonOf(const test_support::Raised& raised) {
    return test_support::Examined<pathtext::RuntimeError>(
        raised, [](const pathtext::RuntimeError& error) { return cli::ReasonOf(error); });
}

std::string OpenFailureOf(const test_support::Raised& raised) {
    return test_support::Examined<pathtext::RuntimeError>(
        raised, [](const pathtext::RuntimeError& error) { return cli::OpenFailureOf(error); });
}

TEST(FaultReasonTest, EachFaultHasItsNumberAndSentence) {
    struct Case {
        std::function<void()> raise;
        int number;
        const char* reason;
    };
    const Case cases[] = {
        {[] { throw installer::FileNotFound(); }, installer::kFileNotFound,
         "No such file or directory"},
        {[] { throw installer::PathNotFound(); }, installer::kPathNotFound,
         "a folder on its path does not exist"},
        // An existing folder is "Path/File access error", as MkDir reports it.
        {[] { throw installer::FolderExists(); }, installer::kPathFileAccessError,
         "a folder of that name exists already"},
        {[] { throw installer::ReadOnly(); }, installer::kPermissionDenied,
         "the licence is read-only"},
        {[] { throw installer::AccessDenied(); }, installer::kPermissionDenied,
         "Permission denied"},
        {[] { throw installer::WriteRefused(); }, installer::kPermissionDenied,
         "Permission denied"},
        {[] { throw installer::DiskFull(); }, installer::kDiskFull, "the disk is full"},
        {[] { throw installer::IsDevice(); }, installer::kPathFileAccessError,
         "it is a device, not a regular file"},
        {[] { throw installer::SourceChanged(); }, installer::kPathFileAccessError,
         "it changed while it was copied"},
        {[] { throw installer::NotRegularFile(FileKind::Folder); }, installer::kPathFileAccessError,
         "it is a folder, not a licence file"},
        {[] { throw installer::NotRegularFile(FileKind::Fifo); }, installer::kPathFileAccessError,
         "it is a FIFO, not a regular file"},
        {[] { throw installer::NotRegularFile(FileKind::Socket); }, installer::kPathFileAccessError,
         "it is a socket, not a regular file"},
        {[] { throw installer::NotRegularFile(FileKind::Other); }, installer::kPathFileAccessError,
         "it is something else, not a regular file"},
        {[] { throw installer::ForeignLink("u/d", 1001); }, installer::kPermissionDenied,
         "refused: u/d is a symbolic link of user 1001; root follows only root's links"},
        // A link's path is the user's text: what looks like a slot in it stays as it is.
        {[] { throw installer::ForeignLink("u/{}", 1001); }, installer::kPermissionDenied,
         "refused: u/{} is a symbolic link of user 1001; root follows only root's links"},
        {[] { throw installer::TooLarge(16777217, 16777216); }, installer::kPathFileAccessError,
         "it is 16777217 bytes, larger than a licence can be (16777216 bytes)"},
        {[] { throw installer::WrongInputLength(10); }, installer::kPathFileAccessError,
         "standard input did not hold exactly 10 bytes"},
        // Another failed system call says what the system said.
        {[] { throw installer::SystemFailure(installer::kDeviceIoError, "Input/output error"); },
         installer::kDeviceIoError, "Input/output error"},
        {[] { throw installer::InUse(); }, installer::kPermissionDenied,
         "the file is in use by another program"},
        {[] { throw installer::ReadOnlyFileSystem(); }, installer::kPermissionDenied,
         "Read-only file system"},
        {[] { throw installer::NoTemporaryName(); }, installer::kPathFileAccessError,
         "no temporary name was free in the licence folder"},
        {[] { throw installer::BadFileName(); }, installer::kBadFileName,
         "the name cannot be a file's name"},
        {[] { throw installer::Redirected(); }, installer::kPathFileAccessError,
         "a symbolic link or junction leads it elsewhere"},
        // Any other run-time error gives its description.
        {[] { throw pathtext::RuntimeError(installer::kCancelError, "Cancel was selected."); },
         installer::kCancelError, "Cancel was selected."},
    };
    for (const Case& test : cases) {
        const test_support::Raised raised = RaisedBy(test.raise);
        EXPECT_EQ(ReasonOf(raised), test.reason);
        EXPECT_EQ(raised.number, test.number) << test.reason;
        // The window program reports the legacy description that belongs to the number.
        EXPECT_EQ(raised.description, installer::ErrorDescription(test.number)) << test.reason;
    }
}

// Every row of the table has a sentence of its own kind and a known legacy number.
TEST(FaultReasonTest, EveryFaultHasARow) {
    std::set<std::string> messages;
    for (int value = 0; value <= static_cast<int>(installer::Fault::Redirected); ++value) {
        const auto fault = static_cast<installer::Fault>(value);
        EXPECT_STRNE(installer::ErrorDescription(installer::LegacyNumberOf(fault)),
                     "Application-defined or object-defined error")
            << value;
        messages.insert(installer::MessageOf(fault));
    }
    // AccessDenied and WriteRefused share their words; every other fault has its own.
    EXPECT_EQ(messages.size(), static_cast<std::size_t>(installer::Fault::Redirected));
}

// A file that was never read says what it is; one that could not be read says so.
TEST(FaultReasonTest, OpenFailureSaysWhetherTheFileWasRead) {
    EXPECT_EQ(OpenFailureOf(RaisedBy([] { throw installer::IsDevice(); })),
              "it is a device, not a regular file");
    EXPECT_EQ(OpenFailureOf(RaisedBy([] { throw installer::NotRegularFile(FileKind::Folder); })),
              "it is a folder, not a licence file");
    EXPECT_EQ(OpenFailureOf(RaisedBy([] { throw installer::ForeignLink("u/d", 1001); })),
              "refused: u/d is a symbolic link of user 1001; root follows only root's links");
    EXPECT_EQ(OpenFailureOf(RaisedBy([] { throw installer::FileNotFound(); })),
              "cannot read it: No such file or directory");
    EXPECT_EQ(OpenFailureOf(RaisedBy([] { throw installer::AccessDenied(); })),
              "cannot read it: Permission denied");
}

} // namespace
