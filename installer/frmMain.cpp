#include "installer/frmMain.h"

#include <array>
#include <string>

#include "LicenceFolder.h"
#include "installer/Errors.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace installer {

using pathtext::Text;

namespace {

// In the order they are tested: the first one found in the base name wins.
constexpr std::array<const char16_t*, 3> kProducts = {u"TALVO", u"VELDORAN", u"SOLAN2VIRK"};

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

bool IsProductName(const Text& name) {
    for (const char16_t* product : kProducts) {
        if (name == product) {
            return true;
        }
    }
    return false;
}

} // namespace

void frmMain::Form_Load() {
    modLic::gsAppPath = platform_.applicationFolder();
    modLic::gsLicFolder = LicenceFolderOf(modLic::gsAppPath);
    mnuLic_Click();
    // The window was never shown: with the command done, the program ends.
}

void frmMain::mnuLic_Click() {
    outcome_ = Outcome::Failed;
    try {
        const AppVersion version = platform_.applicationVersion();
        const Text sVersion = Decimal(version.major) + u"." + Decimal(version.minor) + u"." +
                              Decimal(version.revision);

        OpenDialogSettings dlgFileOpen;
        dlgFileOpen.cancelError = true;
        dlgFileOpen.initialFolder = kInitialFolder;
        dlgFileOpen.filter = kFilter;
        dlgFileOpen.dialogTitle = kTitleBeforeVersion + sVersion + kTitleAfterVersion;
        const Text sSourcePath = platform_.showOpenDialog(dlgFileOpen);

        Text sDrive;
        Text sFolder;
        Text sLicName = modLic::SplitFileSpec(sSourcePath, sDrive, sFolder);
        sLicName = modLic::CapitaliseName(sLicName);
        const Text sLicExt = modLic::FileExtension(sLicName);
        Text sProduct = pathtext::UpperCase(pathtext::TrimSpaces(modLic::FileBaseName(sLicName)));

        for (const char16_t* product : kProducts) {
            if (pathtext::Contains(pathtext::UpperCase(sProduct), product)) {
                sProduct = product;
            }
        }
        if (!IsProductName(sProduct)) {
            platform_.messageBox(kUnknownFile, kStyleOkOnly, std::nullopt);
            outcome_ = Outcome::UnknownFile;
            return;
        }

        const Text sTargetPath = modLic::gsLicFolder + modLic::ChangeExtension(sProduct, sLicExt);
        modLic::MakeFolderTree(sTargetPath,
                               [this](const Text& folder) { platform_.createFolder(folder); });
        platform_.copyFile(sSourcePath, sTargetPath);
        platform_.messageBox(kStartBeforeProduct + sProduct + kStartAfterProduct, kStyleCritical,
                             kFinalCaption);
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
