#include "CommandLine.h"

#include <sstream>

#include <CLI/CLI.hpp>

#include "HelperCommandLine.h"
#include "ProductNames.h"
#include "WriteLicenceOptions.h"
#include "installer/BuildInfo.h"

namespace cli {

namespace {

const char* const kProgramHelp = "Run a command with --help for its use and exit statuses.\n";

std::string InstallHelp() {
    return "Each FILE's product is recognised from its name (" + ProductNames(", then ") +
           ") and the\n"
           "file is installed as that product's licence, unless the licence folder holds the same\n"
           "bytes already. One line per FILE: installed, unchanged and would-install on standard\n"
           "output, unknown and failed on standard error.\n"
           "Exit status: 0 every FILE installed, unchanged or would-install; 1 at least one "
           "unknown\n"
           "FILE and none failed; 3 at least one FILE failed, or the licence folder; 2 a wrong\n"
           "command line.\n";
}

std::string RemoveHelp() {
    return "Each PRODUCT (" + ProductNames(", ") +
           ", in any letter case) names the licence that is\n"
           "removed from the licence folder: the product's name followed by \".LIC\" (TALVO.LIC).\n"
           "No other file is touched; a licence that is not there is unchanged. One line per\n"
           "PRODUCT: removed, unchanged and would-remove on standard output, unknown and failed\n"
           "on standard error.\n"
           "Exit status: 0 every PRODUCT removed, unchanged or would-remove; 1 at least one\n"
           "unknown PRODUCT and none failed; 3 at least one failed, or the licence folder; 2 a\n"
           "wrong command line.\n";
}

std::string ListHelp() {
    return "Lists the licences in the licence folder, sorted by name: the regular files named as\n"
           "the installation names a licence, a product (" +
           ProductNames(", ") +
           "),\n"
           "\".\" and an extension in upper case (TALVO.LIC). Links, folders and other files are\n"
           "left out. One line per licence on standard output: its product, file, size, SHA-256\n"
           "and time of change (UTC). A file larger than a licence can be (16 MiB) is not read,\n"
           "and one that cannot be read is listed with the reason: neither has a SHA-256.\n"
           "Exit status: 0 the folder was read (also when it holds no licence); 3 it could not be\n"
           "read (one line on standard error); 2 a wrong command line or an unknown PRODUCT.\n";
}

std::string WriteLicenceHelp() {
    return WriteLicenceInputHelp() + "NAME is " + ProductNames(" or ") +
           ", \".\" and an extension ending in LIC.\n"
           "Exit status: 0 written; 3 refused or failed (one line on standard error); 2 a wrong\n"
           "command line.\n";
}

bool IsCommandName(const std::string& argument) {
    return argument == "install" || argument == "remove" || argument == "list" ||
           argument == "write-licence";
}

const char* const kCommandNames = "the commands are install, remove, list and write-licence";

// The options that install and remove share.
void AddFolderOptions(CLI::App& command, std::string& licenceFolder, bool& dryRun, bool& json,
                      const std::string& dryRunText, const std::string& argumentName) {
    command
        .add_option("--licence-folder", licenceFolder,
                    "the product folder to use (it must exist); default: the folder of this "
                    "program")
        ->type_name("DIR");
    command.add_flag("--dry-run", dryRun, dryRunText);
    command.add_flag("--json", json,
                     "one JSON object per " + argumentName + " and line on standard output");
}

} // namespace

Command ParseCommandLine(const std::string& programName,
                         const std::vector<std::string>& arguments) {
    CLI::App app("Installs and removes licence files for the " + std::string(buildinfo::kMaker) +
                     " products (" + ProductNames(", ") +
                     ") without a window, with the rules of the window program.",
                 programName);
    app.set_version_flag("--version", programName + " " + buildinfo::kVersionText);
    app.require_subcommand(1);

    InstallRequest install;
    std::string installFolder;
    CLI::App* installCommand = app.add_subcommand("install", "install licence files");
    installCommand->footer(InstallHelp());
    AddFolderOptions(*installCommand, installFolder, install.dryRun, install.json,
                     "recognise and report, write nothing", "FILE");
    installCommand->add_option("FILE", install.files, "licence files")->required()->type_name("");

    RemoveRequest remove;
    std::string removeFolder;
    CLI::App* removeCommand =
        app.add_subcommand("remove", "remove the installed licences of products");
    removeCommand->footer(RemoveHelp());
    AddFolderOptions(*removeCommand, removeFolder, remove.dryRun, remove.json,
                     "report what would be removed, remove nothing", "PRODUCT");
    removeCommand->add_option("PRODUCT", remove.products, "product names, e.g. TALVO")
        ->required()
        ->type_name("");

    ListRequest list;
    std::string listFolder;
    std::string listProduct;
    CLI::App* listCommand = app.add_subcommand("list", "list the installed licences");
    listCommand->footer(ListHelp());
    listCommand
        ->add_option("--licence-folder", listFolder,
                     "the product folder to use (it must exist); default: the folder of this "
                     "program")
        ->type_name("DIR");
    listCommand
        ->add_option("--product", listProduct,
                     "only this product's licences (" + ProductNames(", ") + ", any letter case)")
        ->type_name("PRODUCT");
    listCommand->add_flag("--json", list.json,
                          "one JSON object per licence and line on standard output");

    WriteLicenceRequest write;
    CLI::App* writeCommand =
        app.add_subcommand("write-licence", "the elevation helper's one write (see its --help)");
    writeCommand->footer(WriteLicenceHelp());
    writeCommand->add_option("NAME", write.name, "the installed file's name, e.g. TALVO.LIC")
        ->required()
        ->type_name("");
    AddWriteLicenceOptions(*writeCommand, write);
    // Set last: a subcommand takes its parent's footer when it is added.
    app.footer(kProgramHelp);

    // CLI11 would only say that a subcommand is required.
    const std::string seeHelp = "\nRun '" + programName + " --help' for more information.\n";
    if (arguments.empty()) {
        return UsageError{programName + ": no command: " + kCommandNames + seeHelp};
    }
    if (!arguments.front().empty() && arguments.front().front() != '-' &&
        !IsCommandName(arguments.front())) {
        return UsageError{programName + ": unknown command \"" + arguments.front() +
                          "\": " + kCommandNames + seeHelp};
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
        if (installCommand->count("--licence-folder") > 0) {
            install.licenceFolder = installFolder;
        }
        return install;
    }
    if (removeCommand->parsed()) {
        if (removeCommand->count("--licence-folder") > 0) {
            remove.licenceFolder = removeFolder;
        }
        return remove;
    }
    if (listCommand->parsed()) {
        if (listCommand->count("--licence-folder") > 0) {
            list.licenceFolder = listFolder;
        }
        if (listCommand->count("--product") > 0) {
            list.product = ProductNamed(listProduct);
            if (!list.product) {
                return UsageError{programName + ": --product: \"" + listProduct +
                                  "\" is not a product name: the products are " +
                                  ProductNames(" and ") + seeHelp};
            }
        }
        return list;
    }
    return write;
}

} // namespace cli
