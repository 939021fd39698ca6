#include "installer/frmMain.h"

#include <string>

#include "installer/Errors.h"
#include "installer/Recognition.h"
#include "installer/SharedTexts.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace installer {

using pathtext::Text;

namespace {

const Text kInitialFolder = u"c:";
const Text kFilter = u"License File (*.Lic)|*.Lic";
const Text kTitleBeforeVersion = u"Apply ZAV Licenses <";
const Text kTitleAfterVersion = u"> - Indicate License File Location";
const Text kUnknownFile = u"Unknown file - Execution Terminating";
const Text kStartBeforeProduct = u"Start ";
const Text kStartAfterProduct = u" Immediately to complete License Installation";
const Text kFinalCaption = u"Apply ZAV Licenses";

Text Decimal(std::int16_t number) {
    const std::string digits = std::to_string(number);
    return Text(digits.begin(), digits.end());
}

} // namespace

void frmMain::Form_Load() {
    sharedTexts_.emplace(SharedTextsOf(platform_.applicationFolder()));
    mnuLic_Click();
    // The window was never shown: with the command done, the program ends.
}

void frmMain::mnuLic_Click() {
    outcome_ = Outcome::Failed;
    try {
        const AppVersion& version = appInfo_.version;
        const Text sVersion = Decimal(version.major) + u"." + Decimal(version.minor) + u"." +
                              Decimal(version.revision);

        OpenDialogSettings dlgFileOpen;
        dlgFileOpen.cancelError = true;
        dlgFileOpen.initialFolder = kInitialFolder;
        dlgFileOpen.filter = kFilter;
        dlgFileOpen.dialogTitle = kTitleBeforeVersion + sVersion + kTitleAfterVersion;
        const std::optional<Text> chosen = platform_.showOpenDialog(dlgFileOpen);
        if (!chosen) {
            if (dlgFileOpen.cancelError) {
                throw CancelSelected();
            }
            return;
        }
        const Text& sSourcePath = *chosen;

        const std::optional<RecognisedLicence> licence = RecogniseLicence(sSourcePath);
        if (!licence) {
            // No caption of its own: the box carries the application's title.
            platform_.messageBox(kUnknownFile, MessageStyle::OkOnly, appInfo_.title);
            outcome_ = Outcome::UnknownFile;
            return;
        }

        // Form_Load found the folders first: without them the command fails as any error does.
        const Text sTargetPath = sharedTexts_.value().gsLicFolder + licence->destinationName;
        modLic::MakeFolderTree(sTargetPath,
                               [this](const Text& folder) { platform_.createFolder(folder); });
        platform_.copyFile(sSourcePath, sTargetPath);
        platform_.messageBox(kStartBeforeProduct + licence->product + kStartAfterProduct,
                             MessageStyle::Critical, kFinalCaption);
        // Set only when the last step succeeded: a failed message is an error inside the command.
        outcome_ = Outcome::Installed;
    } catch (const RuntimeError& error) {
        // Every error ends the command silently; only the exit status tells what happened.
        if (error.number() == kCancelError) {
            outcome_ = Outcome::Cancelled;
        }
    } catch (...) {
    }
}

} // namespace installer
