// applylic-helper-write: the helper's write, which applylic-helper (FirstStage.c), the one
// program that the package's polkit action lets pkexec start as root, starts in its place. It
// does one thing: it writes the licence that comes on standard input, under a licence's name,
// into its own folder. Everything else the command-line program can do stays out of its reach.
// Its messages name applylic-helper, the program its caller started.

#include <exception>
#include <string>
#include <vector>

#include "Console.h"
#include "ExitStatus.h"
#include "ProcessState.h"
#include "Request.h"
#include "RunWriteLicence.h"

namespace {

constexpr const char* kProgramName = "applylic-helper";

} // namespace

int main(int argc, char* argv[]) {
    // Before anything else reads the environment, opens a file or can be interrupted.
    helper::TakeOwnProcessState();
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        const auto request = helper::ParseRequest(arguments);
        if (!request) {
            cli::WriteStandardError(std::string(kProgramName) +
                                    ": the only command is: write-licence NAME --size BYTES "
                                    "(the licence's bytes on standard input)\n");
            return cli::kExitUsage;
        }
        if (request->size > helper::LargestFileAllowed()) {
            cli::WriteStandardError(std::string(kProgramName) +
                                    ": write-licence: refused: a file size limit of " +
                                    std::to_string(helper::LargestFileAllowed()) +
                                    " bytes is set; nothing was written\n");
            return cli::kExitFailed;
        }
        return cli::RunWriteLicence({kProgramName}, *request,
                                    {cli::WriteStandardOutput, cli::WriteStandardError});
    } catch (const std::exception& error) {
        cli::WriteStandardError(std::string(kProgramName) + ": " + error.what() + "\n");
        return cli::kExitFailed;
    }
}
