#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "ApplicationFolder.h"
#include "pathtext/RuntimeError.h"

namespace linuxplatform {
namespace {

TEST(ApplicationFolderTest, IsTheFolderOfTheProgramFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/zav/applylic", "/opt/zav"},
        {"/applylic", "/"},
        {"/opt/Tool 1.0/applylic", "/opt/Tool 1.0"},
    };
    for (const auto& [program, folder] : cases) {
        EXPECT_EQ(FolderOfProgram(program), folder) << program;
    }
    EXPECT_THROW(FolderOfProgram("applylic"), pathtext::RuntimeError);
    EXPECT_THROW(FolderOfProgram(""), pathtext::RuntimeError);
}

TEST(ApplicationFolderTest, OfThisProcessIsWhereItsFileLiesWithSymlinksResolved) {
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(TEST_PROGRAM_FOLDER, resolved), nullptr);
    EXPECT_EQ(ApplicationFolder(), resolved);
}

} // namespace
} // namespace linuxplatform
