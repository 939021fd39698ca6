#include "WriteLicence.h"

#include <unistd.h>

#include "Failure.h"
#include "FaultReason.h"
#include "Files.h"
#include "LicenceFiles.h"
#include "LicenceName.h"
#include "ReadAndWrite.h"
#include "installer/LicenceFolder.h"

namespace cli {

void WriteLicence(const WriteLicenceRequest& request) {
    RequireLicenceName(request.name);
    if (request.size > kLargestLicence) {
        throw Failure(std::to_string(request.size) + " bytes is larger than a licence can be (" +
                      std::to_string(kLargestLicence) + " bytes)");
    }
    const std::string destination =
        NativeText(installer::LicenceFolderOf(ProgramFolder()) + CoreText(request.name));
    try {
        linuxplatform::WriteFileReplacing(
            [](char* buffer, std::size_t size) {
                return linuxplatform::ReadUpTo(STDIN_FILENO, buffer, size);
            },
            request.size, destination);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot write " + destination + ": " + ReasonOf(error));
    }
}

} // namespace cli
