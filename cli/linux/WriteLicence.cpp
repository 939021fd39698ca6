#include "WriteLicence.h"

#include <glib.h>
#include <unistd.h>

#include "Failure.h"
#include "Files.h"
#include "LicenceFiles.h"
#include "LicenceName.h"
#include "NativePath.h"
#include "SystemError.h"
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
        linuxplatform::ReplaceFromStream(STDIN_FILENO, destination, request.size);
    } catch (const linuxplatform::SystemError& error) {
        throw Failure("cannot write " + destination + ": " + g_strerror(error.errnoValue()));
    } catch (const linuxplatform::WrongInputLength&) {
        throw Failure("cannot write " + destination + ": standard input did not hold exactly " +
                      std::to_string(request.size) + " bytes");
    } catch (const pathtext::RuntimeError& error) {
        // A read-only licence, from the same check as the window program's copy, and the like.
        throw Failure("cannot write " + destination + ": " + error.what());
    }
}

} // namespace cli
