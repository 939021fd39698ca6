#include "WriteLicence.h"

#include <windows.h>

#include "ApplicationFolder.h"
#include "Base64.h"
#include "Elevation.h"
#include "Failure.h"
#include "FaultReason.h"
#include "Files.h"
#include "HeldFolder.h"
#include "LicenceFiles.h"
#include "LicenceName.h"
#include "NativePath.h"
#include "PathParts.h"
#include "installer/LicenceFolder.h"

namespace cli {

// The bytes come in the command line itself: with raised rights, this program never opens a
// path that its caller chose.
void WriteLicence(const WriteLicenceRequest& request) {
    RequireLicenceName(request.name);
    const std::optional<std::string> bytes =
        windowsplatform::BytesOfBase64(windowsplatform::ToWide(CoreText(request.base64)));
    if (!bytes) {
        throw Failure("the licence is not Base64 as the window program writes it");
    }
    if (bytes->size() > windowsplatform::kLargestLicenceWithConsent) {
        throw Failure(std::to_string(bytes->size()) +
                      " bytes is larger than a licence written with raised rights can be (" +
                      std::to_string(windowsplatform::kLargestLicenceWithConsent) + " bytes)");
    }
    // Held open until the write is done, the folder cannot be renamed or removed meanwhile, and
    // the write goes through its handle: a path re-pointed after the check leads nowhere. This
    // program's own file is kept in it, so it cannot be emptied and made a junction either.
    std::optional<windowsplatform::HeldFolder> folder;
    try {
        folder.emplace(windowsplatform::ToWide(ProgramFolder()));
        folder->keep(windowsplatform::NameOf(windowsplatform::FinalProgramFileName()));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("the program's folder cannot be held: " + ReasonOf(error));
    }
    const std::u16string destination =
        installer::LicenceFolderOf(windowsplatform::FromWide(folder->path())) +
        CoreText(request.name);
    try {
        windowsplatform::WriteFileReplacing(installer::BytesOf(*bytes), bytes->size(), *folder,
                                            windowsplatform::ToWide(CoreText(request.name)));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot write " + NativeText(destination) + ": " + ReasonOf(error));
    }
}

} // namespace cli
