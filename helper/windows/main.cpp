// ApplyLicHelper.exe: the one program that the window program starts with "runas". It does one
// thing: it writes the licence whose bytes its command line holds, under a licence's name, into
// its own folder. A consent is given to a program, not to its arguments, so everything else
// ApplyLicCli.exe can do stays out of this program's reach.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CommandLineSystem.h"
#include "Console.h"
#include "ExitStatus.h"
#include "Request.h"
#include "RunWriteLicence.h"

namespace {

constexpr const char* kProgramName = "ApplyLicHelper.exe";

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    try {
        std::vector<std::string> arguments;
        for (int index = 1; index < argc; ++index) {
            // An argument that is no valid UTF-16 makes the whole command line a wrong one.
            std::string argument = windowsplatform::ArgumentText(argv[index]);
            if (!windowsplatform::CoreText(argument)) {
                arguments.clear();
                break;
            }
            arguments.push_back(std::move(argument));
        }
        const auto request = helper::ParseRequest(arguments);
        if (!request) {
            cli::WriteStandardError(std::string(kProgramName) +
                                    ": the only command is: write-licence NAME --base64 TEXT\n");
            return cli::kExitUsage;
        }
        return cli::RunWriteLicence({kProgramName}, *request,
                                    {cli::WriteStandardOutput, cli::WriteStandardError});
    } catch (const std::exception& error) {
        cli::WriteStandardError(std::string(kProgramName) + ": " + error.what() + "\n");
        return cli::kExitFailed;
    }
}
