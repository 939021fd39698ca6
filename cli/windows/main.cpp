#include <exception>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Console.h"
#include "ExitStatus.h"
#include "FileReport.h"
#include "Program.h"

// A wide main: the arguments arrive in UTF-16, whatever the console's code page. One that is no
// valid UTF-16 is handed on as it is and fails where its text is needed, as on Linux.
int wmain(int argc, wchar_t* argv[]) {
    const cli::ProgramContext context{"ApplyLicCli.exe"};
    try {
        std::vector<std::string> arguments;
        for (int index = 1; index < argc; ++index) {
            arguments.push_back(windowsplatform::ArgumentText(argv[index]));
        }
        return cli::RunProgram(context, arguments,
                               {cli::WriteStandardOutput, cli::WriteStandardError});
    } catch (const std::exception& error) {
        cli::WriteStandardError(context.name + ": " + error.what() + "\n");
        return cli::kExitFailed;
    }
}
