#include "Elevation.h"

#include <optional>
#include <string>

#include "HelperProcess.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SystemError.h"
#include "installer/BoundedCopy.h"
#include "installer/ConsentPolicy.h"

namespace linuxplatform {

namespace {

// Debian's pkexec; the polkit action in the package names the helper it may start.
constexpr const char* kConsentProgram = "/usr/bin/pkexec";
constexpr const char* kHelperName = "applylic-helper";

std::optional<std::u16string> NameText(const std::string& name) {
    try {
        return FromUtf8(name);
    } catch (const pathtext::RuntimeError&) {
        return std::nullopt; // not UTF-8
    }
}

} // namespace

PrivilegedHelper HelperBeside(const std::string& applicationFolder) {
    const std::string separator = applicationFolder.ends_with('/') ? "" : "/";
    return {kConsentProgram, applicationFolder + separator + kHelperName};
}

bool WriteThroughHelper(const PrivilegedHelper& helper, const std::string& name,
                        const SourceFile& licence) {
    return RunWithInput({helper.consentProgram, helper.helperProgram, "write-licence", name,
                         "--size", std::to_string(licence.size())},
                        licence.bytesFromStart(), licence.size());
}

void CopyFileWithConsent(const std::string& source, const std::string& destination,
                         const PrivilegedHelper& helper) {
    // Opened with this user's rights: a file the user cannot read is never elevated.
    SourceFile licence(source);
    try {
        CopyFileReplacing(licence, destination);
    } catch (const installer::WriteRefused&) {
        const installer::RefusedWrite refused{FolderOf(destination) ==
                                                  FolderOf(helper.helperProgram),
                                              NameText(NameOf(destination)), licence.size()};
        if (!installer::MayAskForConsent(refused, installer::kLargestLicence)) {
            throw;
        }
        if (!WriteThroughHelper(helper, NameOf(destination), licence)) {
            throw;
        }
    }
}

} // namespace linuxplatform
