#include "Failure.h"
#include "FileReport.h"
#include "Program.h"
#include "WriteLicence.h"

namespace cli {

int RunWriteLicence(const ProgramContext& context, const WriteLicenceRequest& request,
                    const Output& output) {
    try {
        WriteLicence(request);
        return kExitSuccess;
    } catch (const Failure& failure) {
        output.standardError(OneLine(context.name + ": write-licence: " + failure.what()) + "\n");
        return kExitFailed;
    }
}

} // namespace cli
