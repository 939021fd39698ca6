#include "Program.h"

#include <exception>
#include <variant>

#include "CommandLine.h"
#include "Failure.h"
#include "FileReport.h"
#include "Installation.h"
#include "LicenceFiles.h"
#include "WriteLicence.h"
#include "installer/LicenceFolder.h"

namespace cli {

namespace {

int RunInstall(const ProgramContext& context, const InstallRequest& request, const Output& output) {
    std::u16string folder;
    try {
        folder = request.licenceFolder ? ExistingFolder(*request.licenceFolder) : ProgramFolder();
    } catch (const Failure& failure) {
        // Before any file: nothing was written.
        output.standardError(OneLine(context.name + ": " + failure.what()) + "\n");
        return kExitFailed;
    }
    Installation installation(installer::LicenceFolderOf(folder), request.dryRun);
    std::vector<Result> results;
    for (const std::string& file : request.files) {
        const FileReport report = installation.install(file);
        results.push_back(report.result);
        if (request.json) {
            output.standardOutput(JsonLine(report));
        } else if (IsProblem(report.result)) {
            output.standardError(TextLine(report));
        } else {
            output.standardOutput(TextLine(report));
        }
    }
    return ExitStatusFor(results);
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
    if (const auto* install = std::get_if<InstallRequest>(&command)) {
        // Started as root for another user, the program installs into its own folder only: the
        // caller may not point root's writes elsewhere.
        if (context.startedThroughPkexec && install->licenceFolder) {
            output.standardError(context.name +
                                 ": --licence-folder is refused when started through pkexec\n");
            return kExitUsage;
        }
        return RunInstall(context, *install, output);
    }
    return RunWriteLicence(context, std::get<WriteLicenceRequest>(command), output);
}

} // namespace cli
