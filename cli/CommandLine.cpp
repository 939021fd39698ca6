#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include <CLI/CLI.hpp>

#include "installer/BuildInfo.h"

#ifdef _WIN32
#include "Elevation.h"
#endif

namespace cli {

namespace {

const char* const kProgramHelp = "Run a command with --help for its use and exit statuses.\n";

const char* const kInstallHelp =
    "Each FILE's product is recognised from its name (TALVO, VELDORAN, then SOLAN2VIRK) and the\n"
    "file is installed as that product's licence, unless the licence folder holds the same\n"
    "bytes already. One line per FILE: installed, unchanged and would-install on standard\n"
    "output, unknown and failed on standard error.\n"
    "Exit status: 0 every FILE installed, unchanged or would-install; 1 at least one unknown\n"
    "FILE and none failed; 3 at least one FILE failed, or the licence folder; 2 a wrong\n"
    "command line.\n";

#ifdef _WIN32
static_assert(win32::kLargestLicenceWithConsent == 23552, "the help below gives the limit");
const char* const kWriteLicenceHelp =
    "The elevation helper's mode, for the window program when it runs with administrator\n"
    "rights: writes the licence whose bytes TEXT holds in Base64 (at most 23552 bytes) as NAME\n"
    "into this program's own folder, nowhere else. Not a general copy command.\n"
    "NAME is TALVO, VELDORAN or SOLAN2VIRK, \".\" and an extension ending in LIC.\n"
    "Exit status: 0 written; 3 refused or failed (one line on standard error); 2 a wrong\n"
    "command line.\n";
#else
const char* const kWriteLicenceHelp =
    "The elevation helper's mode, for the window program through pkexec: writes exactly BYTES\n"
    "bytes from standard input as NAME into this program's own folder, nowhere else. Not a\n"
    "general copy command.\n"
    "NAME is TALVO, VELDORAN or SOLAN2VIRK, \".\" and an extension without separators.\n"
    "Exit status: 0 written; 3 refused or failed (one line on standard error); 2 a wrong\n"
    "command line.\n";
#endif

#ifndef _WIN32
// Without this check, "-1" would come through as the largest number and a number beyond 64 bits
// as that number.
std::string WholeNumberOfBytes(const std::string& value) {
    std::uint64_t number = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    const bool digitsOnly =
        !value.empty() && std::all_of(value.begin(), value.end(), [](char character) {
            return character >= '0' && character <= '9';
        });
    return digitsOnly && error == std::errc() && stop == end
               ? std::string()
               : "BYTES must be a whole number of bytes";
}
#endif

bool IsCommandName(const std::string& argument) {
    return argument == "install" || argument == "write-licence";
}

} // namespace

Command ParseCommandLine(const std::string& programName,
                         const std::vector<std::string>& arguments) {
    CLI::App app("Installs licence files for the " + std::string(buildinfo::kMaker) +
                     " products (TALVO, VELDORAN, SOLAN2VIRK) without a window, with the rules "
                     "of the window program.",
                 programName);
    app.set_version_flag("--version", programName + " " + buildinfo::kVersionText);
    app.require_subcommand(1);

    InstallRequest install;
    std::string licenceFolder;
    CLI::App* installCommand = app.add_subcommand("install", "install licence files");
    installCommand->footer(kInstallHelp);
    CLI::Option* folderOption = installCommand
                                    ->add_option("--licence-folder", licenceFolder,
                                                 "the product folder to install into (it must "
                                                 "exist); default: the folder of this program")
                                    ->type_name("DIR");
    installCommand->add_flag("--dry-run", install.dryRun, "recognise and report, write nothing");
    installCommand->add_flag("--json", install.json,
                             "one JSON object per FILE and line on standard output");
    installCommand->add_option("FILE", install.files, "licence files")->required()->type_name("");

    WriteLicenceRequest write;
    CLI::App* writeCommand =
        app.add_subcommand("write-licence", "the elevation helper's one write (see its --help)");
    writeCommand->footer(kWriteLicenceHelp);
    writeCommand->add_option("NAME", write.name, "the installed file's name, e.g. TALVO.LIC")
        ->required()
        ->type_name("");
#ifdef _WIN32
    // The bytes themselves, never a file: with raised rights, no path the caller chose is opened.
    writeCommand->add_option("--base64", write.base64, "the licence's bytes in Base64")
        ->required()
        ->type_name("TEXT");
#else
    writeCommand->add_option("--size", write.size, "the licence's size in bytes")
        ->required()
        ->type_name("BYTES")
        ->check(WholeNumberOfBytes, "", "whole number");
#endif
    // Set last: a subcommand takes its parent's footer when it is added.
    app.footer(kProgramHelp);

    // CLI11 would only say that a subcommand is required.
    const std::string seeHelp = "\nRun '" + programName + " --help' for more information.\n";
    if (arguments.empty()) {
        return UsageError{programName + ": no command: the commands are install and write-licence" +
                          seeHelp};
    }
    if (!arguments.front().empty() && arguments.front().front() != '-' &&
        !IsCommandName(arguments.front())) {
        return UsageError{programName + ": unknown command \"" + arguments.front() +
                          "\": the commands are install and write-licence" + seeHelp};
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& success) {
        std::ostringstream text;
        std::ostringstream ignored;
        app.exit(success, text, ignored);
        return TextToShow{text.str()};
    } catch (const CLI::ParseError& error) {
        return UsageError{programName + ": " + error.what() + seeHelp};
    }
    if (installCommand->parsed()) {
        if (folderOption->count() > 0) {
            install.licenceFolder = licenceFolder;
        }
        return install;
    }
    return write;
}

} // namespace cli
