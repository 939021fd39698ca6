#include <exception>
#include <string>
#include <vector>

#include "Console.h"
#include "ExitStatus.h"
#include "FileReport.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    const cli::ProgramContext context{"applylic-cli"};
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return cli::RunProgram(context, arguments,
                               {cli::WriteStandardOutput, cli::WriteStandardError});
    } catch (const std::exception& error) {
        cli::WriteStandardError(context.name + ": " + error.what() + "\n");
        return cli::kExitFailed;
    }
}
