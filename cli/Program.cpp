#include "Program.h"

#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "ExitStatus.h"
#include "Failure.h"
#include "FileReport.h"
#include "Installation.h"
#include "LicenceFiles.h"
#include "Listing.h"
#include "Removal.h"
#include "SystemFiles.h"
#include "WriteLicence.h"
#include "installer/LicenceFolder.h"

namespace cli {

namespace {

// The licence folder of an install or remove call, in the core's form ending in "\"; nothing,
// after one line on standard error, when it cannot be used.
std::optional<std::u16string> LicenceFolder(const ProgramContext& context,
                                            const std::optional<std::string>& chosen,
                                            const Output& output) {
    try {
        return installer::LicenceFolderOf(chosen ? RequireExistingFolder(*chosen)
                                                 : RequireProgramFolder());
    } catch (const Failure& failure) {
        // Before any file: nothing was written.
        output.standardError(OneLine(context.name + ": " + failure.what()) + "\n");
        return std::nullopt;
    }
}

// Reports one line per file or product and returns the exit status.
template <typename Handle, typename Line>
int ReportEach(const std::vector<std::string>& arguments, bool json, const Output& output,
               Handle handle, Line textLine) {
    std::vector<Result> results;
    for (const std::string& argument : arguments) {
        // A signal or console event that comes once the licence is changed waits until the
        // change is recorded and its line written: it never leaves a change without either.
        const platform::HoldUntilReported hold;
        const FileReport report = handle(argument);
        results.push_back(report.result);
        if (json) {
            output.standardOutput(JsonLine(report));
        } else if (IsProblem(report.result)) {
            output.standardError(textLine(report));
        } else {
            output.standardOutput(textLine(report));
        }
    }
    return ExitStatusFor(results);
}

int RunInstall(const ProgramContext& context, const InstallRequest& request, const Output& output) {
    const std::optional<std::u16string> folder =
        LicenceFolder(context, request.licenceFolder, output);
    if (!folder) {
        return kExitFailed;
    }
    Installation installation(*folder, request.dryRun,
                              ChangeRecorder::ForThisProcess(context.name));
    return ReportEach(
        request.files, request.json, output,
        [&installation](const std::string& file) { return installation.install(file); }, TextLine);
}

int RunRemove(const ProgramContext& context, const RemoveRequest& request, const Output& output) {
    const std::optional<std::u16string> folder =
        LicenceFolder(context, request.licenceFolder, output);
    if (!folder) {
        return kExitFailed;
    }
    Removal removal(*folder, request.dryRun, ChangeRecorder::ForThisProcess(context.name));
    return ReportEach(
        request.products, request.json, output,
        [&removal](const std::string& product) { return removal.remove(product); },
        RemovalTextLine);
}

int RunList(const ProgramContext& context, const ListRequest& request, const Output& output) {
    const std::optional<std::u16string> folder =
        LicenceFolder(context, request.licenceFolder, output);
    if (!folder) {
        return kExitFailed;
    }
    std::vector<installer::InstalledFile> licences;
    try {
        licences = ListLicences(*folder, request.product);
    } catch (const Failure& failure) {
        output.standardError(OneLine(context.name + ": " + failure.what()) + "\n");
        return kExitFailed;
    }
    for (const installer::InstalledFile& licence : licences) {
        output.standardOutput(request.json ? ListJsonLine(*folder, licence)
                                           : ListTextLine(*folder, licence));
    }
    return kExitSuccess;
}

} // namespace

int RunProgram(const ProgramContext& context, const std::vector<std::string>& arguments,
               const Output& output) {
    const Command command = ParseCommandLine(context.name, arguments);
    if (const auto* text = std::get_if<TextToShow>(&command)) {
        output.standardOutput(text->text);
        return kExitSuccess;
    }
    if (const auto* usage = std::get_if<UsageError>(&command)) {
        output.standardError(usage->message);
        return kExitUsage;
    }
    // Started as root for another user, the program uses its own folder only: the caller may
    // not point root's writes elsewhere.
    const auto refusedThroughPkexec = [&context, &output](const auto& request) {
        if (request.licenceFolder && platform::RunningForAnotherUser()) {
            output.standardError(context.name +
                                 ": --licence-folder is refused when started through pkexec\n");
            return true;
        }
        return false;
    };
    if (const auto* install = std::get_if<InstallRequest>(&command)) {
        return refusedThroughPkexec(*install) ? kExitUsage : RunInstall(context, *install, output);
    }
    if (const auto* remove = std::get_if<RemoveRequest>(&command)) {
        return refusedThroughPkexec(*remove) ? kExitUsage : RunRemove(context, *remove, output);
    }
    if (const auto* list = std::get_if<ListRequest>(&command)) {
        return refusedThroughPkexec(*list) ? kExitUsage : RunList(context, *list, output);
    }
    return RunWriteLicence(context, std::get<WriteLicenceRequest>(command), output);
}

} // namespace cli
