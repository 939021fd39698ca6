#include "RunWriteLicence.h"

#include <utility>

#include "ChangeRecords.h"
#include "ExitStatus.h"
#include "Failure.h"
#include "FileReport.h"
#include "SystemFiles.h"
#include "WriteLicence.h"

namespace cli {

int RunWriteLicence(const ProgramContext& context, const WriteLicenceRequest& request,
                    const Output& output) {
    const ChangeRecorder recorder = ChangeRecorder::ForThisProcess(context.name);
    installer::ChangeRecord change;
    change.licence = request.name;
    change.size = request.size;
    WriteOutcome outcome;
    // A signal or console event that comes once the licence is written waits until the write is
    // recorded and its failure, if any, reported.
    const platform::HoldUntilReported hold;
    try {
        WriteLicence(request, outcome);
        change.outcome = outcome.replaced ? installer::ChangeOutcome::Replaced
                                          : installer::ChangeOutcome::Written;
        change.folder = outcome.folder;
        change.sha256 = outcome.sha256;
        recorder.record(std::move(change));
        return kExitSuccess;
    } catch (const Failure& failure) {
        change.outcome = installer::ChangeOutcome::Refused;
        change.folder = outcome.folder.empty() ? "its own folder" : outcome.folder;
        change.reason = failure.what();
        recorder.record(std::move(change));
        output.standardError(OneLine(context.name + ": write-licence: " + failure.what()) + "\n");
        return kExitFailed;
    }
}

} // namespace cli
