#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Console.h"
#include "FileReport.h"
#include "Program.h"
#include "WindowsText.h"

// A wide main: the arguments arrive in UTF-16, whatever the console's code page.
int wmain(int argc, wchar_t* argv[]) {
    const cli::ProgramContext context{"ApplyLicCli.exe", false};
    try {
        std::vector<std::string> arguments;
        for (int index = 1; index < argc; ++index) {
            std::string argument;
            if (!cli::StrictUtf8(argv[index], argument)) {
                cli::WriteStandardError(context.name + ": argument " + std::to_string(index) +
                                        " is not valid Unicode text\n");
                return cli::kExitUsage;
            }
            arguments.push_back(std::move(argument));
        }
        return cli::RunProgram(context, arguments,
                               {cli::WriteStandardOutput, cli::WriteStandardError});
    } catch (const std::exception& error) {
        cli::WriteStandardError(context.name + ": " + error.what() + "\n");
        return cli::kExitFailed;
    }
}
