// ApplyLicCli.exe and ApplyLicHelper.exe themselves, started as a fleet tool or the window
// program starts them: a new process with its output redirected to files or pipes, run under
// Wine by the test run. The command line's cases that both systems share are in the case table
// (tests/cli/cases.json); here are those that need Windows, a pipe, one file for both streams or
// the linked folders that are made outside Wine.

#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Base64.h"
#include "Elevation.h"
#include "NativePath.h"
#include "TestSupport.h"
#include "UniqueHandle.h"

namespace {

namespace fs = std::filesystem;
using test_support::FilesIn;
using test_support::Utf8;
using Files = std::map<std::string, std::string>;

struct Finished {
    DWORD status = 0;
    std::string standardOutput;
    std::string standardError;
};

enum class Redirect { ToFiles, ToPipes, ToOneFile };

// A program beside the test's own folder, as the build put it there.
fs::path BuiltProgram(const wchar_t* relativePath = APPLYLIC_CLI_RELATIVE_PATH) {
    std::wstring module(MAX_PATH, L'\0');
    module.resize(GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size())));
    return (fs::path(module).parent_path() / relativePath).lexically_normal();
}

std::string Base64(const std::string& bytes) {
    return Utf8(fs::path(windowsplatform::Base64Text(bytes)));
}

// A pipe whose writing end a child inherits: (reading end, writing end).
std::pair<windowsplatform::UniqueHandle, windowsplatform::UniqueHandle>
Pipe(SECURITY_ATTRIBUTES& inherited) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    EXPECT_TRUE(CreatePipe(&reader, &writer, &inherited, 0));
    return {windowsplatform::UniqueHandle(reader), windowsplatform::UniqueHandle(writer)};
}

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) != FALSE && count > 0) {
        text.append(buffer, count);
    }
    return text;
}

class ProcessTest : public testing::Test {
protected:
    explicit ProcessTest(const wchar_t* relativePath = APPLYLIC_CLI_RELATIVE_PATH)
        : built_(BuiltProgram(relativePath)), program_(product_ / built_.filename()) {
        fs::create_directories(product_);
        fs::create_directories(incoming_);
        // The licence folder is the program's own: each test has a copy of the program.
        fs::copy_file(built_, program_);
    }

    std::string programName() const { return Utf8(program_.filename()); }

    std::string offer(const std::string& name, const std::string& bytes) const {
        test_support::WriteFile(incoming_ / fs::u8path(name), bytes);
        return Utf8(incoming_ / fs::u8path(name));
    }

    Files licences() const {
        Files files = FilesIn(product_);
        files.erase(programName());
        return files;
    }

    // Runs program (this test's copy unless given); beforeStart runs while its process exists,
    // suspended before its first instruction.
    Finished run(const std::vector<std::string>& arguments, Redirect redirect = Redirect::ToFiles,
                 const fs::path& program = fs::path(),
                 const std::function<void()>& beforeStart = {}) const {
        std::vector<std::wstring> wide;
        wide.reserve(arguments.size());
        for (const std::string& argument : arguments) {
            wide.push_back(fs::u8path(argument).wstring());
        }
        return runWide(wide, redirect, program, beforeStart);
    }

    // The same with the arguments in UTF-16 as they stand, valid or not.
    Finished runWide(const std::vector<std::wstring>& arguments,
                     Redirect redirect = Redirect::ToFiles, const fs::path& program = fs::path(),
                     const std::function<void()>& beforeStart = {}) const {
        std::wstring commandLine =
            windowsplatform::QuoteArgument((program.empty() ? program_ : program).wstring());
        for (const std::wstring& argument : arguments) {
            commandLine += L" " + windowsplatform::QuoteArgument(argument);
        }
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        windowsplatform::UniqueHandle input(CreateFileW(L"NUL", GENERIC_READ,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                        &inherited, OPEN_EXISTING, 0, nullptr));
        windowsplatform::UniqueHandle output;
        windowsplatform::UniqueHandle error;
        windowsplatform::UniqueHandle outputReader;
        windowsplatform::UniqueHandle errorReader;
        // Files of their own for each run: a process that Wine starts beside the program may hold
        // the last run's files open a little longer.
        ++runs_;
        const fs::path outputFile = temporary_.path() / ("stdout-" + std::to_string(runs_));
        const fs::path errorFile = temporary_.path() / ("stderr-" + std::to_string(runs_));
        if (redirect == Redirect::ToPipes) {
            std::tie(outputReader, output) = Pipe(inherited);
            std::tie(errorReader, error) = Pipe(inherited);
            SetHandleInformation(outputReader.get(), HANDLE_FLAG_INHERIT, 0);
            SetHandleInformation(errorReader.get(), HANDLE_FLAG_INHERIT, 0);
        } else {
            output = windowsplatform::UniqueHandle(
                CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            EXPECT_NE(output.get(), INVALID_HANDLE_VALUE) << GetLastError();
            if (redirect == Redirect::ToFiles) {
                error = windowsplatform::UniqueHandle(
                    CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
                EXPECT_NE(error.get(), INVALID_HANDLE_VALUE) << GetLastError();
            }
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.get();
        startup.hStdOutput = output.get();
        startup.hStdError = redirect == Redirect::ToOneFile ? output.get() : error.get();
        PROCESS_INFORMATION process{};
        Finished finished;
        const DWORD flags = CREATE_NO_WINDOW | (beforeStart ? CREATE_SUSPENDED : 0);
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                           nullptr, &startup, &process) == FALSE) {
            ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
            return finished;
        }
        const windowsplatform::UniqueHandle processHandle(process.hProcess);
        const windowsplatform::UniqueHandle threadHandle(process.hThread);
        if (beforeStart) {
            beforeStart();
            ResumeThread(process.hThread);
        }
        output.close();
        error.close();
        if (redirect == Redirect::ToPipes) {
            // Small output: it fits the pipes, so reading one after the other cannot block.
            finished.standardOutput = ReadAll(outputReader.get());
            finished.standardError = ReadAll(errorReader.get());
        }
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "the program did not end";
        }
        GetExitCodeProcess(process.hProcess, &finished.status);
        if (redirect != Redirect::ToPipes) {
            finished.standardOutput = test_support::ReadFile(outputFile);
            if (redirect == Redirect::ToFiles) {
                finished.standardError = test_support::ReadFile(errorFile);
            }
        }
        return finished;
    }

    mutable int runs_ = 0;
    test_support::TemporaryFolder temporary_;
    const fs::path product_ = temporary_.path() / "product";
    const fs::path incoming_ = temporary_.path() / "incoming";
    const fs::path built_;
    const fs::path program_;
};

// The same tests for the write of both programs: ApplyLicCli.exe's write-licence and the helper
// that the window program starts with consent.
class WriteLicenceProcessTest : public ProcessTest,
                                public testing::WithParamInterface<const wchar_t*> {
protected:
    WriteLicenceProcessTest() : ProcessTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, WriteLicenceProcessTest,
                         testing::Values(APPLYLIC_CLI_RELATIVE_PATH, APPLYLIC_HELPER_RELATIVE_PATH),
                         [](const testing::TestParamInfo<const wchar_t*>& program) {
                             return Utf8(fs::path(program.param).stem());
                         });

class HelperProcessTest : public ProcessTest {
protected:
    HelperProcessTest() : ProcessTest(APPLYLIC_HELPER_RELATIVE_PATH) {}
};

// A file's time of change set to a second given in UTC.
void SetChanged(const fs::path& file, std::uint64_t secondsSince1970) {
    const windowsplatform::UniqueHandle handle(
        CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(handle.valid()) << GetLastError();
    const std::uint64_t ticks = secondsSince1970 * 10'000'000U + 116'444'736'000'000'000U;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32U)};
    ASSERT_NE(SetFileTime(handle.get(), nullptr, nullptr, &time), FALSE) << GetLastError();
}

// A sparse file of 4 GiB under a licence's name is listed with its size and no SHA-256, at once:
// reading it would take many seconds. The licences beside it are listed as always, status 0.
TEST_F(ProcessTest, ListsAFileLargerThanALicenceUnreadAndTheOthersAsAlways) {
    constexpr std::uint64_t kSize = std::uint64_t{4} * 1024 * 1024 * 1024;
    test_support::WriteFile(product_ / "TALVO.LIC", "talvo");
    SetChanged(product_ / "TALVO.LIC", 1797544800);
    test_support::WriteFile(product_ / "VELDORAN.LIC", "");
    fs::resize_file(product_ / "VELDORAN.LIC", kSize);
    SetChanged(product_ / "VELDORAN.LIC", 1797544800);
    const std::string reason =
        "it is 4294967296 bytes, larger than a licence can be (16777216 bytes)";

    const ULONGLONG start = GetTickCount64();
    const Finished json = run({"list", "--json"}, Redirect::ToPipes);
    EXPECT_LT(GetTickCount64() - start, 10000U) << "the large file was read";
    EXPECT_EQ(json.status, 0U) << json.standardError;
    EXPECT_EQ(json.standardError, "");
    std::istringstream lines(json.standardOutput);
    std::vector<nlohmann::json> listed;
    for (std::string line; std::getline(lines, line);) {
        listed.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(listed.size(), 2U) << json.standardOutput;
    EXPECT_EQ(listed[0]["sha256"],
              "190413f24ef524dd58e645ce745b6b5304ad8c1e42d15e80ccd81e5282d86ef1");
    EXPECT_EQ(listed[1], nlohmann::json({{"product", "VELDORAN"},
                                         {"file", Utf8(product_ / "VELDORAN.LIC")},
                                         {"name", "VELDORAN.LIC"},
                                         {"size", kSize},
                                         {"sha256", nullptr},
                                         {"modified", "2026-12-17T22:00:00Z"},
                                         {"error", reason}}));

    const Finished text = run({"list", "--product", "veldoran"});
    EXPECT_EQ(text.status, 0U);
    EXPECT_EQ(text.standardOutput, "VELDORAN: " + Utf8(product_ / "VELDORAN.LIC") +
                                       ", 4294967296 bytes, changed 2026-12-17T22:00:00Z, no "
                                       "sha256: " +
                                       reason + "\n");
}

// An argument that is no valid UTF-16 (an unpaired surrogate) fails as that FILE alone, with the
// line that applylic-cli gives for a name in no valid encoding; the other files are installed.
// The argument comes out as its own bytes (an unpaired surrogate's three).
TEST_F(ProcessTest, AnArgumentInNoValidEncodingFailsAlone) {
    const std::string good = offer("veldoran.lic", "veldoran");
    const std::wstring bad = (incoming_ / L"talvo-").wstring() + L"\xD800.lic";
    const Finished finished = runWide({L"install", bad, fs::u8path(good).wstring()});
    EXPECT_EQ(finished.status, 3U) << finished.standardError;
    EXPECT_EQ(finished.standardOutput.rfind("installed: " + good + " -> ", 0), 0U)
        << finished.standardOutput;
    EXPECT_EQ(finished.standardError,
              "failed: " + Utf8(incoming_ / "talvo-") +
                  "\xED\xA0\x80.lic: its path cannot be expressed as a licence path: it is not "
                  "valid UTF-8 or holds a \"\\\"\n");
    EXPECT_EQ(licences(), (Files{{"VELDORAN.LIC", "veldoran"}}));
}

// The case table's output comes through files (cmake/wine-emulator's): this is JSON through pipes.
TEST_F(ProcessTest, JsonThroughAPipeIsOneObjectPerFile) {
    const std::string file = offer("Veldoran site.lic", "v");
    const std::string unknown = offer("readme.txt", "r");
    const Finished finished = run({"install", "--json", file, unknown}, Redirect::ToPipes);
    EXPECT_EQ(finished.status, 1U);
    EXPECT_EQ(finished.standardError, "");
    std::istringstream lines(finished.standardOutput);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line),
              nlohmann::json({{"file", file},
                              {"result", "installed"},
                              {"product", "VELDORAN"},
                              {"destination", Utf8(product_ / "VELDORAN.LIC")},
                              {"error", nullptr}}));
    ASSERT_TRUE(std::getline(lines, line));
    const nlohmann::json second = nlohmann::json::parse(line);
    EXPECT_EQ(second["result"], "unknown");
    EXPECT_EQ(second["product"], nullptr);
    EXPECT_FALSE(std::getline(lines, line));
}

// The emulator that runs the case table keeps the two streams apart: one file for both is here.
TEST_F(ProcessTest, BothStreamsInOneFileKeepTheirOrder) {
    const std::string first = offer("talvo.lic", "t");
    const std::string second = offer("other.lic", "o");
    const std::string third = offer("veldoran.lic", "v");
    const Finished finished = run({"install", first, second, third}, Redirect::ToOneFile);
    EXPECT_EQ(finished.status, 1U);
    std::istringstream lines(finished.standardOutput);
    std::vector<std::string> starts;
    for (std::string line; std::getline(lines, line);) {
        starts.push_back(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"installed", "unknown", "installed"}));
}

TEST_P(WriteLicenceProcessTest, WritesTheBytesOfItsCommandLineIntoItsOwnFolderOnly) {
    std::string largest(23552, '\0');
    for (std::size_t index = 0; index < largest.size(); ++index) {
        largest[index] = static_cast<char>(index % 251);
    }
    const Finished written = run({"write-licence", "TALVO.LIC", "--base64", Base64(largest)});
    EXPECT_EQ(written.status, 0U) << written.standardError;
    EXPECT_EQ(written.standardError, "");
    EXPECT_EQ(licences(), (Files{{"TALVO.LIC", largest}}));

    const std::string licence = Base64("a licence");
    const std::vector<std::vector<std::string>> refused = {
        {"write-licence", "..\\TALVO.LIC", "--base64", licence},
        {"write-licence", "TALVO.LIC\\..\\x", "--base64", licence},
        {"write-licence", "NOTES.LIC", "--base64", licence},
        {"write-licence", "TALVO.LIC:stream", "--base64", licence},
        {"write-licence", "SOLAN2VIRK.sh", "--base64", licence},
        {"write-licence", "TALVO.DLL", "--base64", licence},
        {"write-licence", "TALVO.\xE2\x88\x95..\xE2\x88\x95x.LIC", "--base64", licence},
        {"write-licence", "TALVO.x --size 9 .LIC", "--base64", licence},
        {"write-licence", "TALVO.LIC.", "--base64", licence},
        {"write-licence", "TALVO.LIC ", "--base64", licence},
        // A right-to-left override that shows "TALVO.LIC" for "TALVO.CIL", and a C1 control.
        {"write-licence",
         "TALVO.\xE2\x80\xAE"
         "CIL",
         "--base64", licence},
        {"write-licence", "TALVO.\xC2\x85LIC", "--base64", licence},
        {"write-licence", "VELDORAN.LIC", "--base64", Base64(largest + "x")},
        {"write-licence", "VELDORAN.LIC", "--base64", "a licence"},
        {"write-licence", "VELDORAN.LIC", "--base64", licence + "\r\n"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 3U) << arguments[1] << " " << arguments[3].substr(0, 20);
        EXPECT_EQ(finished.standardError.rfind(programName() + ": write-licence: ", 0), 0U);
        EXPECT_EQ(finished.standardError.find('\n'), finished.standardError.size() - 1)
            << finished.standardError;
    }
    EXPECT_EQ(licences(), (Files{{"TALVO.LIC", largest}}));
    EXPECT_EQ(FilesIn(temporary_.path()).count("TALVO.LIC"), 0U);
}

// No path reaches the write: one that names a file is a wrong command line, and nothing of that
// file is written.
TEST_F(ProcessTest, WriteLicenceReadsNoFileItIsGiven) {
    const std::string file = offer("talvo.lic", "a file of the caller's");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"write-licence", "TALVO.LIC", "--from", "Z:\\etc\\hostname"},
             {"write-licence", "TALVO.LIC", "--from", file},
             {"write-licence", "TALVO.LIC", "--base64", Base64("t"), "--from", file},
             {"write-licence", "TALVO.LIC", "--base64", Base64("t"), file},
         }) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 2U) << arguments.back();
        EXPECT_NE(finished.standardError.find("--help"), std::string::npos);
    }
    EXPECT_TRUE(licences().empty());
}

// The helper knows one form only: whoever starts it with consent can make it do nothing else, and
// a wrong form writes nothing.
TEST_F(HelperProcessTest, EveryOtherFormIsAUsageErrorThatWritesNothing) {
    const std::string licence = offer("talvo.lic", "a licence");
    const std::string script = offer("talvo.bat", "@echo off");
    const std::string elsewhere = Utf8(temporary_.path() / "elsewhere");
    fs::create_directories(fs::u8path(elsewhere));
    const std::string text = Base64("t");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {},
             {"install", licence},
             {"install", "--licence-folder", elsewhere, script},
             {"install", "--json", licence},
             {"remove", "TALVO"},
             {"--help"},
             {"--version"},
             {"write-licence", "--help"},
             {"write-licence", "TALVO.LIC"},
             {"write-licence", "TALVO.LIC", "--base64"},
             {"write-licence", "TALVO.LIC", "--base64=" + text},
             {"write-licence", "TALVO.LIC", "--base64", text, "--base64", text},
             {"write-licence", "TALVO.LIC", "--base64", text, "--licence-folder", elsewhere},
             {"write-licence", "--base64", text, "TALVO.LIC"},
             {"write-licence", "TALVO.LIC", "--from", licence},
             {"write-licence", "TALVO.LIC", "--size", "1"},
             {"WRITE-LICENCE", "TALVO.LIC", "--base64", text},
         }) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 2U) << testing::PrintToString(arguments);
        EXPECT_EQ(finished.standardOutput, "");
        EXPECT_EQ(finished.standardError, "ApplyLicHelper.exe: the only command is: write-licence "
                                          "NAME --base64 TEXT\n");
    }
    EXPECT_TRUE(licences().empty());
    EXPECT_TRUE(FilesIn(fs::u8path(elsewhere)).empty());
}

// A licence name that is a symbolic link to a folder is no licence file: refused, and neither the
// link nor the folder changes. The fixture made the link outside Wine, which cannot make one:
// licence-links/TALVO.LIC -> ../link-target, a folder.
TEST_F(ProcessTest, RemoveRefusesALinkToAFolder) {
    const char* linked = std::getenv("APPLYLIC_LINKED_FOLDERS");
    if (linked == nullptr || *linked == '\0') {
        GTEST_SKIP() << "no linked folders here";
    }
    // Wine's drive Z: is the Linux root.
    const fs::path root = fs::u8path(std::string("Z:") + linked).make_preferred();
    const fs::path links = root / "licence-links";
    ASSERT_TRUE(fs::exists(links / "TALVO.LIC"));
    for (const char* option : {"--dry-run", "--json"}) {
        const Finished finished = run({"remove", option, "--licence-folder", Utf8(links), "TALVO"});
        EXPECT_EQ(finished.status, 3U) << finished.standardError;
    }
    const Finished finished = run({"remove", "--licence-folder", Utf8(links), "TALVO"});
    EXPECT_EQ(finished.status, 3U);
    EXPECT_EQ(finished.standardOutput, "");
    EXPECT_EQ(finished.standardError, "failed: TALVO: cannot remove " + Utf8(links / "TALVO.LIC") +
                                          ": it is a folder, not a licence file\n");
    EXPECT_TRUE(fs::is_directory(links / "TALVO.LIC"));
    EXPECT_EQ(test_support::ReadFile(root / "link-target" / "inside"), "kept");
}

// The fixture's licence-links/VELDORAN.LIC -> ../link-target/secret.lic, a file outside the
// folder, and SOLAN2VIRK.LIC, a FIFO: Wine takes the link for the file it leads to, yet list
// neither lists nor reads it, and remove neither removes it nor the link; the FIFO never makes
// either wait or fail the listing.
TEST_F(ProcessTest, ListAndRemoveNeverFollowALinkToAFileNorWaitOnAFifo) {
    const char* linked = std::getenv("APPLYLIC_LINKED_FOLDERS");
    if (linked == nullptr || *linked == '\0') {
        GTEST_SKIP() << "no linked folders here";
    }
    // Wine's drive Z: is the Linux root.
    const fs::path root = fs::u8path(std::string("Z:") + linked).make_preferred();
    const fs::path links = root / "licence-links";
    ASSERT_EQ(test_support::ReadFile(links / "VELDORAN.LIC"), "secret");
    const std::vector<std::vector<std::string>> listings = {
        {"list", "--licence-folder", Utf8(links)},
        {"list", "--json", "--licence-folder", Utf8(links)},
    };
    for (const std::vector<std::string>& arguments : listings) {
        const Finished listed = run(arguments);
        EXPECT_EQ(listed.status, 0U) << listed.standardError;
        EXPECT_EQ(listed.standardOutput, "");
        EXPECT_EQ(listed.standardError, "");
    }
    for (const char* option : {"--dry-run", "--json"}) {
        const Finished link = run({"remove", option, "--licence-folder", Utf8(links), "VELDORAN"});
        EXPECT_EQ(link.status, 3U) << link.standardOutput;
        const Finished fifo =
            run({"remove", option, "--licence-folder", Utf8(links), "SOLAN2VIRK"});
        EXPECT_EQ(fifo.status, 3U) << fifo.standardOutput;
    }
    const Finished fifo = run({"remove", "--licence-folder", Utf8(links), "SOLAN2VIRK"});
    EXPECT_EQ(fifo.standardError, "failed: SOLAN2VIRK: cannot remove " +
                                      Utf8(links / "SOLAN2VIRK.LIC") +
                                      ": it is a FIFO, not a licence file\n");
    EXPECT_EQ(test_support::ReadFile(root / "link-target" / "secret.lic"), "secret");
    EXPECT_EQ(test_support::ReadFile(links / "VELDORAN.LIC"), "secret");
}

// Started through a linked folder, the command line takes its folder as the window program does:
// the folder of the path it was started by, not of its file's final path.
TEST_F(ProcessTest, TakesItsFolderAsTheWindowProgramDoes) {
    const char* linked = std::getenv("APPLYLIC_LINKED_FOLDERS");
    if (linked == nullptr || *linked == '\0') {
        GTEST_SKIP() << "no linked folders here";
    }
    // Wine's drive Z: is the Linux root.
    const fs::path root = fs::u8path(std::string("Z:") + linked).make_preferred();
    fs::copy_file(built_, root / "cli-real" / "ApplyLicCli.exe",
                  fs::copy_options::overwrite_existing);
    const std::string file = offer("talvo.lic", "licence");
    const Finished finished =
        run({"install", file}, Redirect::ToFiles, root / "cli-link" / "ApplyLicCli.exe");
    EXPECT_EQ(finished.status, 0U) << finished.standardError;
    EXPECT_EQ(finished.standardOutput,
              "installed: " + file + " -> " + Utf8(root / "cli-link" / "TALVO.LIC") + " (TALVO)\n");
    EXPECT_EQ(test_support::ReadFile(root / "cli-real" / "TALVO.LIC"), "licence");
}

// The helper's folder is that of its own file, links resolved, held while it writes: started
// through a linked folder that is re-pointed before it runs, it never writes into the new target.
// The fixture made, outside Wine, folders "real" and "decoy" and a symbolic link "link" -> real.
// Wine cannot make or re-point a link itself (it renames the link's target), so Debian's ln does,
// started as Wine starts a Linux program.
TEST_F(HelperProcessTest, WritesIntoTheFolderOfItsOwnFileNotThroughALink) {
    const char* linked = std::getenv("APPLYLIC_LINKED_FOLDERS");
    if (linked == nullptr || *linked == '\0') {
        GTEST_SKIP() << "no linked folders here";
    }
    // Wine's drive Z: is the Linux root.
    const fs::path root = fs::u8path(std::string("Z:") + linked);
    const fs::path real = root / "real";
    const fs::path decoy = root / "decoy";
    fs::copy_file(built_, real / "ApplyLicHelper.exe", fs::copy_options::overwrite_existing);
    const fs::path throughLink = root / "link" / "ApplyLicHelper.exe";
    ASSERT_TRUE(fs::exists(throughLink));

    const Finished plain = run({"write-licence", "TALVO.LIC", "--base64", Base64("plain")},
                               Redirect::ToFiles, throughLink);
    EXPECT_EQ(plain.status, 0U) << plain.standardError;
    EXPECT_EQ(FilesIn(real)["TALVO.LIC"], "plain");

    const auto repoint = [&] {
        std::wstring command =
            L"Z:\\bin\\ln -sfn decoy " +
            windowsplatform::QuoteArgument(fs::u8path(std::string(linked) + "/link").wstring());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &started))
            << GetLastError();
        const windowsplatform::UniqueHandle process(started.hProcess);
        const windowsplatform::UniqueHandle thread(started.hThread);
        // A Linux program's handle cannot be waited for: wait for the link to lead to decoy.
        const ULONGLONG deadline = GetTickCount64() + 60000;
        while (fs::exists(root / "link" / "ApplyLicHelper.exe")) {
            ASSERT_LT(GetTickCount64(), deadline) << "the link was not re-pointed";
            Sleep(20);
        }
    };
    const Finished repointed =
        run({"write-licence", "VELDORAN.LIC", "--base64", Base64("re-pointed")}, Redirect::ToFiles,
            throughLink, repoint);
    EXPECT_TRUE(FilesIn(decoy).empty()) << repointed.standardError;
    // Wine names the image by the path it was started by, which now leads to no program file:
    // refused. Windows names the file that was opened, in real.
    if (repointed.status == 0) {
        EXPECT_EQ(FilesIn(real)["VELDORAN.LIC"], "re-pointed");
    } else {
        EXPECT_EQ(repointed.status, 3U);
        EXPECT_EQ(repointed.standardError.rfind("ApplyLicHelper.exe: write-licence: ", 0), 0U);
        EXPECT_EQ(FilesIn(real).count("VELDORAN.LIC"), 0U);
    }
}

} // namespace
