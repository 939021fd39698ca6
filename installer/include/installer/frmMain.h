#pragma once

#include <optional>
#include <utility>

#include "installer/AppInfo.h"
#include "installer/Platform.h"
#include "installer/SharedTexts.h"

namespace installer {

// How the one installation attempt ended; the program's exit status.
enum class Outcome : int {
    Installed = 0,
    UnknownFile = 1,
    Cancelled = 2,
    Failed = 3,       // any other error inside the command (ended silently)
    StartupError = 4, // an error in the start-up sequence, after its report
    DisplayLost = 5   // the display went away with a window up; the program ended at once
};

// The program's one window. It is never shown: loading it runs the whole installation.
class frmMain {
public:
    explicit frmMain(Platform& platform, AppInfo appInfo = BuildAppInfo())
        : platform_(platform), appInfo_(std::move(appInfo)) {}

    // The start-up sequence. Has no error handler: its errors pass to the caller.
    void Form_Load();

    // The installation command. Never lets an error out.
    void mnuLic_Click();

    Outcome outcome() const noexcept { return outcome_; }

    // The folders that Form_Load found; nothing before it ran.
    const std::optional<SharedTexts>& sharedTexts() const noexcept { return sharedTexts_; }

private:
    Platform& platform_;
    AppInfo appInfo_;
    std::optional<SharedTexts> sharedTexts_;
    Outcome outcome_ = Outcome::Failed;
};

// Loads frmMain and reports an error of the start-up sequence in a message box (number and
// description). Returns the exit status.
int RunApplication(Platform& platform, const AppInfo& appInfo = BuildAppInfo());

} // namespace installer
