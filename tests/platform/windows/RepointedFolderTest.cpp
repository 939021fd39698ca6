// A write into a held folder whose path is re-pointed to another folder at each step between the
// folder's check and the rename. Wine cannot make or re-point a link itself, so a Linux shell
// does, started as Wine starts a Linux program: the folder is moved aside and a symbolic link to
// the other folder takes its name, which is what a re-pointed folder looks like to Wine.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Elevation.h"
#include "HeldFolder.h"
#include "OnLinux.h"
#include "Raised.h"
#include "ReadAndWrite.h"
#include "ReplaceInFolder.h"
#include "TestSupport.h"
#include "UniqueHandle.h"
#include "installer/Errors.h"

namespace {

namespace fs = std::filesystem;
using windowsplatform::ReplaceStep;
using Files = std::map<std::string, std::string>;

// Names of earlier copies' temporary files: a file, a folder and a link to a file elsewhere.
constexpr const char* kLeftover = "~ApplyLic-1f4-18e3a2c-0.tmp";
constexpr const char* kLeftoverFolder = "~ApplyLic-2a8-18e3a2d-3.tmp";
constexpr const char* kLeftoverLink = "~ApplyLic-3b1-18e3a2e-1.tmp";

using on_linux::FromLinux;
using on_linux::RunOnLinux;
using test_support::FilesIn;

// Under /tmp: "held", the licence folder, with an earlier licence and earlier copies' leftovers,
// and "other", a folder of someone else's that holds files of the same names. Removed from Linux,
// which does not follow the links.
class RepointedFolderTest : public testing::Test {
protected:
    RepointedFolderTest() {
        if (!fs::exists("Z:\\bin\\sh")) {
            return;
        }
        test_support::WriteFile(windows_ / "held" / "TALVO.LIC", "earlier licence");
        test_support::WriteFile(windows_ / "held" / kLeftover, "half a licence");
        fs::create_directories(windows_ / "held" / kLeftoverFolder);
        test_support::WriteFile(windows_ / "other" / "TALVO.LIC", "other's licence");
        test_support::WriteFile(windows_ / "other" / kLeftover, "other's half licence");
        test_support::WriteFile(windows_ / "other" / "kept.txt", "other's file");
        ready_ = RunOnLinux("ln -s ../other/kept.txt '" + linux_ + "/held/" + kLeftoverLink +
                                "' && touch '" + linux_ + "/set-up'",
                            windows_ / "set-up");
    }
    ~RepointedFolderTest() override {
        if (fs::exists(windows_)) {
            RunOnLinux("rm -rf '" + linux_ + "' && touch '" + linux_ + ".gone'",
                       FromLinux(linux_ + ".gone"));
            fs::remove(FromLinux(linux_ + ".gone"));
        }
    }

    // Moves "held" aside to "held.real" and puts a link to "other" in its place.
    testing::AssertionResult repoint() const {
        return RunOnLinux("cd '" + linux_ + "' && mv held held.real && ln -s other held && touch " +
                              "re-pointed",
                          windows_ / "re-pointed");
    }

    const std::string linux_ = "/tmp/applylic-repointed-" + std::to_string(GetCurrentProcessId());
    const fs::path windows_ = FromLinux(linux_);
    testing::AssertionResult ready_ = testing::AssertionFailure() << "no Linux shell here";
};

TEST_F(RepointedFolderTest, NothingLandsInTheOtherFolderWhateverStepItIsRepointedAt) {
    if (!fs::exists("Z:\\bin\\sh")) {
        GTEST_SKIP() << "no Linux side to re-point the folder from";
    }
    ASSERT_TRUE(ready_);
    const Files other = FilesIn(windows_ / "other");
    // The link resolves on the Linux side: Wine lists it as the file it leads to.
    ASSERT_EQ(other.at("kept.txt"), "other's file");
    const std::optional<ReplaceStep> attacks[] = {
        std::nullopt,
        ReplaceStep::Started,
        ReplaceStep::DestinationChecked,
        ReplaceStep::TemporaryCreated,
        ReplaceStep::LeftoversRemoved,
        ReplaceStep::Written,
    };
    const fs::path held = windows_ / "held";
    const auto write = [&](const windowsplatform::BetweenSteps& between) {
        const windowsplatform::HeldFolder folder(held.wstring());
        return test_support::RaisedBy([&] {
                   windowsplatform::ReplaceInFolder(
                       folder, L"TALVO.LIC",
                       [](HANDLE output) { windowsplatform::WriteAll(output, "new licence", 11); },
                       between);
               })
            .number;
    };
    for (const std::optional<ReplaceStep>& attack : attacks) {
        SCOPED_TRACE(attack ? static_cast<int>(*attack) : -1);
        bool repointed = false;
        const int number = write([&](ReplaceStep step) {
            if (attack && step == *attack) {
                ASSERT_TRUE(repoint());
                repointed = true;
            }
        });
        ASSERT_EQ(repointed, attack.has_value());

        EXPECT_EQ(FilesIn(windows_ / "other"), other);
        Files rest = FilesIn(attack ? windows_ / "held.real" : held);
        EXPECT_EQ(rest["TALVO.LIC"], number == 0 ? "new licence" : "earlier licence") << number;
        EXPECT_EQ(rest[kLeftoverFolder], "<folder>");
        EXPECT_EQ(rest[kLeftoverLink], "other's file");
        for (const char* name : {"TALVO.LIC", kLeftoverFolder, kLeftoverLink}) {
            rest.erase(name);
        }
        // A clean-up that meets the re-pointed path may leave the leftover as it was.
        if (rest.count(kLeftover) == 1 && rest[kLeftover] == "half a licence") {
            rest.erase(kLeftover);
        }
        // Wine removes a file on close by the path it was opened by, which leads into the other
        // folder by now: a failed copy's own temporary file stays there, for the next copy to
        // remove. Windows removes the file itself.
        EXPECT_LE(rest.size(), 1U) << testing::PrintToString(rest);
        for (const auto& [name, bytes] : rest) {
            EXPECT_NE(number, 0);
            EXPECT_EQ(name.rfind("~ApplyLic-", 0), 0U) << name;
            EXPECT_EQ(bytes, "new licence");
        }

        // The folder back in its place: the next write removes every leftover of a copy.
        if (attack) {
            ASSERT_TRUE(RunOnLinux(
                "cd '" + linux_ + "' && rm held re-pointed && mv held.real held " + "&& touch back",
                windows_ / "back"));
            fs::remove(windows_ / "back");
        }
        EXPECT_EQ(write({}), 0);
        EXPECT_EQ(FilesIn(held), (Files{{"TALVO.LIC", "new licence"},
                                        {kLeftoverFolder, "<folder>"},
                                        {kLeftoverLink, "other's file"}}));
        EXPECT_EQ(FilesIn(windows_ / "other"), other);
        test_support::WriteFile(held / "TALVO.LIC", "earlier licence");
        test_support::WriteFile(held / kLeftover, "half a licence");
    }
}

} // namespace
