#include "WriteLicence.h"

#include <algorithm>
#include <optional>

#include "Failure.h"
#include "FaultReason.h"
#include "LicenceFiles.h"
#include "LicenceName.h"
#include "SystemFiles.h"
#include "installer/BoundedCopy.h"
#include "installer/FileFaults.h"
#include "installer/LicenceFolder.h"

namespace cli {

void WriteLicence(const WriteLicenceRequest& request, WriteOutcome& outcome) {
    RequireLicenceName(request.name);
    if (!request.input) {
        throw Failure("the licence is not in the form that the window program writes");
    }
    // The system's way of handing over the bytes may carry less than a licence may hold.
    const std::uint64_t largest =
        std::min(installer::kLargestLicence, platform::kLargestWrittenLicence);
    if (request.size > largest) {
        throw Failure(ReasonOf(installer::TooLarge(request.size, largest)));
    }
    const std::u16string name = platform::CoreText(request.name).value_or(u"");
    // On Windows held open until the write is done: a path re-pointed after the check leads
    // nowhere.
    std::optional<platform::OwnFolder> folder;
    try {
        folder.emplace();
    } catch (const pathtext::RuntimeError& error) {
        throw ProgramFolderFailure(error);
    }
    const std::optional<std::u16string> path = folder->path();
    if (!path) {
        throw InexpressiblePath("the program's folder");
    }
    outcome.folder = platform::NativeText(installer::LicenceFolderOf(*path));
    const std::string destination = platform::NativeText(installer::LicenceFolderOf(*path) + name);
    // Hashed on its way to the disk: the helper opens nothing but its own folder.
    platform::Sha256 checksum;
    const installer::ByteSource hashed = [&request, &checksum](char* buffer, std::size_t size) {
        const std::size_t count = request.input(buffer, size);
        checksum.update(buffer, count);
        return count;
    };
    try {
        outcome.replaced = folder->replace(name, request.size, hashed);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot write " + destination + ": " + ReasonOf(error));
    }
    outcome.sha256 = checksum.hexDigest();
}

} // namespace cli
