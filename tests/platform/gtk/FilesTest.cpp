/*
 * Runs CreateFolder and CopyFile on real files in a temporary folder that each test gets afresh. A
 * failure is judged by its run-time error number and by what it leaves behind: the earlier
 * destination must keep its bytes, and the sorted names in the folder must show no temporary file.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Files.h"
#include "TestSupport.h"
#include "installer/Errors.h"

namespace gtkplatform {
namespace {

namespace fs = std::filesystem;
using test_support::ErrorNumberOf;

class Files : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    static void write(const std::string& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }
    static std::string read(const std::string& file) { return test_support::ReadFile(file); }
    // Names in the folder: a failed or finished copy leaves no temporary file.
    std::vector<std::string> names(const std::string& folder = {}) const {
        std::vector<std::string> found;
        for (const auto& entry :
             fs::directory_iterator(folder.empty() ? root_ : fs::path(folder))) {
            found.push_back(entry.path().filename().string());
        }
        // A directory iterator gives names in no fixed order. Sorting goes by byte value, so
        // capitals come first: TALVO.LIC stands before folder in the expected lists.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Must stay declared before root_: members are initialised in order of declaration, and root_
    // takes its path from this one.
    test_support::TemporaryFolder folder_;
    const fs::path root_ = folder_.path();
};

using Names = std::vector<std::string>;

TEST_F(Files, CreateFolderCreatesExactlyOne) {
    CreateFolder(path("Tool"));
    EXPECT_TRUE(fs::is_directory(path("Tool")));
    EXPECT_EQ(ErrorNumberOf([&] { CreateFolder(path("Tool")); }), installer::kPathFileAccessError);
    // The missing parent gives another number than the existing folder above, and must not be
    // created on the way.
    EXPECT_EQ(ErrorNumberOf([&] { CreateFolder(path("missing/Tool")); }), installer::kPathNotFound);
    EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(Files, CopyWritesTheSameBytesInChunks) {
    std::string content;
    // 7 shares no factor with 256, so any 256 indexes in a row give every byte value once, zero
    // bytes and line ends included. A copy that treated the content as text would show.
    for (int index = 0; index < 200000; ++index) {
        content += static_cast<char>(index * 7 % 256);
    }
    write(path("talvo.lic"), content);
    CopyFile(path("talvo.lic"), path("TALVO.LIC"));
    EXPECT_EQ(read(path("TALVO.LIC")), content);
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "talvo.lic"}));
}

TEST_F(Files, CopyReplacesAnEarlierDestination) {
    // The old content is the longer one, so a copy that wrote over it without shortening the file
    // would leave its tail behind.
    write(path("TALVO.LIC"), "old licence, longer than the new one");
    write(path("new.lic"), "new");
    CopyFile(path("new.lic"), path("TALVO.LIC"));
    EXPECT_EQ(read(path("TALVO.LIC")), "new");
}

TEST_F(Files, CopyOntoItselfLosesNothing) {
    write(path("TALVO.LIC"), "licence");
    // Source and destination are one file here: emptying the destination before reading would lose
    // the licence.
    CopyFile(path("TALVO.LIC"), path("TALVO.LIC"));
    EXPECT_EQ(read(path("TALVO.LIC")), "licence");
    EXPECT_EQ(names(), Names{"TALVO.LIC"});
}

TEST_F(Files, FailedCopiesLeaveTheDestinationAndNoTemporaryFile) {
    write(path("TALVO.LIC"), "earlier licence");
    fs::create_directory(path("folder"));
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);

    struct Case {
        const char* source;
        int number;
    };
    // A FIFO with no writer must not block: it is refused like a folder.
    for (const Case& test : {Case{"missing.lic", installer::kFileNotFound},
                             Case{"folder", installer::kPathFileAccessError},
                             Case{"pipe", installer::kPathFileAccessError}}) {
        EXPECT_EQ(ErrorNumberOf([&] { CopyFile(path(test.source), path("TALVO.LIC")); }),
                  test.number)
            << test.source;
        EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence") << test.source;
        // The folder and the pipe are still listed, so a refused source is not removed either.
        EXPECT_EQ(names(), (Names{"TALVO.LIC", "folder", "pipe"})) << test.source;
    }
}

TEST_F(Files, CopyIntoAMissingFolderFails) {
    write(path("talvo.lic"), "licence");
    EXPECT_EQ(ErrorNumberOf([&] { CopyFile(path("talvo.lic"), path("missing/TALVO.LIC")); }),
              installer::kPathNotFound);
    EXPECT_EQ(names(), Names{"talvo.lic"});
}

TEST_F(Files, CopyOverAFolderFailsAndKeepsIt) {
    write(path("talvo.lic"), "licence");
    fs::create_directory(path("TALVO.LIC"));
    // Any error number will do here; 0 would mean that the copy raised nothing.
    EXPECT_NE(ErrorNumberOf([&] { CopyFile(path("talvo.lic"), path("TALVO.LIC")); }), 0);
    EXPECT_TRUE(fs::is_directory(path("TALVO.LIC")));
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "talvo.lic"}));
}

TEST_F(Files, ReadOnlyDestinationIsNeverReplaced) {
    write(path("talvo.lic"), "new licence");
    write(path("TALVO.LIC"), "earlier licence");
    // Takes away every write bit. The folder stays writable, and on Linux that alone is enough to
    // rename another file over this one, so the refusal has to come from looking at the file's own
    // mode.
    fs::permissions(path("TALVO.LIC"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ErrorNumberOf([&] { CopyFile(path("talvo.lic"), path("TALVO.LIC")); }),
              installer::kPermissionDenied);
    EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "talvo.lic"}));
}

TEST_F(Files, CopyIntoAReadOnlyFolderIsPermissionDenied) {
    // Permission bits do not hold root back, so the copy would succeed and the expected error
    // never come.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    write(path("talvo.lic"), "licence");
    fs::create_directory(path("Tool"));
    // Read and search rights remain, so the path is still found and what fails is creating a file
    // in it.
    fs::permissions(path("Tool"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ErrorNumberOf([&] { CopyFile(path("talvo.lic"), path("Tool/TALVO.LIC")); }),
              installer::kPermissionDenied);
    // Gives back write permission before the check, so that a file left in Tool by mistake could
    // still be deleted.
    fs::permissions(path("Tool"), fs::perms::owner_all);
    EXPECT_EQ(names(path("Tool")), Names{});
}

} // namespace
} // namespace gtkplatform
