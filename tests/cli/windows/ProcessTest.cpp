// ApplyLicCli.exe itself, started as a fleet tool starts it: a new process with its output
// redirected to files or pipes, run under Wine by the test run.

#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli_test::FilesIn;
using cli_test::Utf8;
using Files = std::map<std::string, std::string>;

struct Finished {
    DWORD status = 0;
    std::string standardOutput;
    std::string standardError;
};

enum class Redirect { ToFiles, ToPipes, ToOneFile };

// The program beside the test's own folder, as the build put it there.
fs::path BuiltProgram() {
    std::wstring module(MAX_PATH, L'\0');
    module.resize(GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size())));
    return (fs::path(module).parent_path() / APPLYLIC_CLI_RELATIVE_PATH).lexically_normal();
}

// Windows' quoting rules for one argument of a command line.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += character;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        text.append(buffer, count);
    }
    return text;
}

class ProcessTest : public testing::Test {
protected:
    ProcessTest() {
        fs::create_directories(product_);
        fs::create_directories(incoming_);
        // The licence folder is the program's own: each test has a copy of the program.
        fs::copy_file(BuiltProgram(), program_);
    }

    std::string offer(const std::string& name, const std::string& bytes) const {
        test_support::WriteFile(incoming_ / fs::u8path(name), bytes);
        return Utf8(incoming_ / fs::u8path(name));
    }

    Files licences() const {
        Files files = FilesIn(product_);
        files.erase("ApplyLicCli.exe");
        return files;
    }

    Finished run(const std::vector<std::string>& arguments,
                 Redirect redirect = Redirect::ToFiles) const {
        std::wstring commandLine = Quoted(program_.wstring());
        for (const std::string& argument : arguments) {
            commandLine += L" " + Quoted(fs::u8path(argument).wstring());
        }
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr));
        Handle output;
        Handle error;
        Handle outputReader;
        Handle errorReader;
        // Files of their own for each run: a process that Wine starts beside the program may hold
        // the last run's files open a little longer.
        ++runs_;
        const fs::path outputFile = temporary_.path() / ("stdout-" + std::to_string(runs_));
        const fs::path errorFile = temporary_.path() / ("stderr-" + std::to_string(runs_));
        if (redirect == Redirect::ToPipes) {
            EXPECT_TRUE(CreatePipe(outputReader.out(), output.out(), &inherited, 0));
            EXPECT_TRUE(CreatePipe(errorReader.out(), error.out(), &inherited, 0));
            SetHandleInformation(outputReader.get(), HANDLE_FLAG_INHERIT, 0);
            SetHandleInformation(errorReader.get(), HANDLE_FLAG_INHERIT, 0);
        } else {
            *output.out() = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        &inherited, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            EXPECT_NE(output.get(), INVALID_HANDLE_VALUE) << GetLastError();
            if (redirect == Redirect::ToFiles) {
                *error.out() = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                           &inherited, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                            nullptr, nullptr, &startup, &process)) {
            ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
            return finished;
        }
        const Handle processHandle(process.hProcess);
        const Handle threadHandle(process.hThread);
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
    const fs::path program_ = product_ / "ApplyLicCli.exe";
};

TEST_F(ProcessTest, InstallsIntoItsOwnFolderThenReportsUnchanged) {
    const std::string file = offer("talvo.lic", "licence");
    const std::string destination = Utf8(product_ / "TALVO.LIC");

    const Finished first = run({"install", file});
    EXPECT_EQ(first.status, 0U) << first.standardError;
    EXPECT_EQ(first.standardOutput, "installed: " + file + " -> " + destination + " (TALVO)\n");
    EXPECT_EQ(first.standardError, "");
    EXPECT_EQ(licences(), (Files{{"TALVO.LIC", "licence"}}));

    const Finished second = run({"install", file});
    EXPECT_EQ(second.status, 0U);
    EXPECT_EQ(second.standardOutput, "unchanged: " + file + " -> " + destination + " (TALVO)\n");
}

TEST_F(ProcessTest, UnknownAndFailedFilesGoToStandardErrorWithTheirStatus) {
    const std::string unknown = offer("notes.txt", "n");
    const Finished onlyUnknown = run({"install", unknown});
    EXPECT_EQ(onlyUnknown.status, 1U);
    EXPECT_EQ(onlyUnknown.standardOutput, "");
    EXPECT_EQ(onlyUnknown.standardError,
              "unknown: " + unknown + ": no product name in \"notes.txt\"\n");

    const std::string missing = Utf8(incoming_ / "veldoran.lic");
    const std::string good = offer("solan2virk.lic", "s");
    const Finished mixed = run({"install", missing, unknown, good});
    EXPECT_EQ(mixed.status, 3U);
    EXPECT_EQ(mixed.standardOutput.rfind("installed: " + good, 0), 0U) << mixed.standardOutput;
    std::istringstream errors(mixed.standardError);
    std::string line;
    ASSERT_TRUE(std::getline(errors, line));
    // The system's own text follows the file.
    EXPECT_EQ(line.rfind("failed: " + missing + ": cannot read it: ", 0), 0U) << line;
    EXPECT_GT(line.size(), ("failed: " + missing + ": cannot read it: ").size());
    ASSERT_TRUE(std::getline(errors, line));
    EXPECT_EQ(line.rfind("unknown: " + unknown, 0), 0U) << line;
    EXPECT_EQ(licences(), (Files{{"SOLAN2VIRK.LIC", "s"}}));
}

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

TEST_F(ProcessTest, NonAsciiNamesArriveAndLeaveAsUtf8) {
    // "Ärger talvo ü.lïc", in a folder "Lizenzen ß": the destination's extension is upper-cased.
    fs::create_directories(incoming_ / fs::u8path("Lizenzen \xC3\x9F"));
    const std::string file = offer("Lizenzen \xC3\x9F/\xC3\x84rger talvo \xC3\xBC.l\xC3\xAF"
                                   "c",
                                   "umlaut");
    const Finished text = run({"install", file});
    EXPECT_EQ(text.status, 0U) << text.standardError;
    const std::string destination = Utf8(product_ / fs::u8path("TALVO.L\xC3\x8F"
                                                               "C"));
    EXPECT_EQ(text.standardOutput, "installed: " + file + " -> " + destination + " (TALVO)\n");
    EXPECT_EQ(licences(), (Files{{"TALVO.L\xC3\x8F"
                                  "C",
                                  "umlaut"}}));

    const Finished json = run({"install", "--json", file}, Redirect::ToPipes);
    const nlohmann::json object = nlohmann::json::parse(json.standardOutput);
    EXPECT_EQ(object["file"], file);
    EXPECT_EQ(object["result"], "unchanged");
    EXPECT_EQ(object["destination"], destination);
}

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

TEST_F(ProcessTest, ADryRunAndAMissingLicenceFolderWriteNothing) {
    const std::string file = offer("talvo.lic", "t");
    const Finished dryRun = run({"install", "--dry-run", file});
    EXPECT_EQ(dryRun.status, 0U);
    EXPECT_EQ(dryRun.standardOutput.rfind("would-install: " + file, 0), 0U);

    const std::string nowhere = Utf8(temporary_.path() / "nowhere");
    const Finished missing = run({"install", "--licence-folder", nowhere, file});
    EXPECT_EQ(missing.status, 3U);
    EXPECT_EQ(missing.standardError.rfind("ApplyLicCli.exe: licence folder " + nowhere, 0), 0U)
        << missing.standardError;
    EXPECT_TRUE(licences().empty());
    EXPECT_FALSE(fs::exists(temporary_.path() / "nowhere"));
}

TEST_F(ProcessTest, UsageErrorsEndWithStatusTwo) {
    const Finished finished = run({"install", "--bogus", "talvo.lic"});
    EXPECT_EQ(finished.status, 2U);
    EXPECT_NE(finished.standardError.find("--bogus"), std::string::npos);
    const Finished version = run({"--version"});
    EXPECT_EQ(version.status, 0U);
    EXPECT_EQ(version.standardOutput.rfind("ApplyLicCli.exe ", 0), 0U);
}

TEST_F(ProcessTest, WriteLicenceWritesIntoItsOwnFolderOnly) {
    const std::string copy = offer("private copy.tmp", "the licence");
    const Finished written = run({"write-licence", "TALVO.LIC", "--from", copy});
    EXPECT_EQ(written.status, 0U) << written.standardError;
    EXPECT_EQ(written.standardError, "");
    EXPECT_EQ(licences(), (Files{{"TALVO.LIC", "the licence"}}));

    // Too large: a file of one byte more than 16 MiB, made without writing it.
    const fs::path large = incoming_ / "large.tmp";
    test_support::WriteFile(large, "");
    fs::resize_file(large, 16 * 1024 * 1024 + 1);
    const std::vector<std::vector<std::string>> refused = {
        {"write-licence", "..\\TALVO.LIC", "--from", copy},
        {"write-licence", "TALVO.LIC\\..\\x", "--from", copy},
        {"write-licence", "NOTES.LIC", "--from", copy},
        {"write-licence", "TALVO.LIC:stream", "--from", copy},
        {"write-licence", "VELDORAN.LIC", "--from", Utf8(large)},
        {"write-licence", "VELDORAN.LIC", "--from", Utf8(incoming_ / "missing")},
        {"write-licence", "VELDORAN.LIC", "--from", Utf8(incoming_)},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 3U) << arguments[1] << " " << arguments[3];
        EXPECT_EQ(finished.standardError.rfind("ApplyLicCli.exe: write-licence: ", 0), 0U);
        EXPECT_EQ(finished.standardError.find('\n'), finished.standardError.size() - 1)
            << finished.standardError;
    }
    EXPECT_EQ(licences(), (Files{{"TALVO.LIC", "the licence"}}));
    EXPECT_EQ(FilesIn(temporary_.path()).count("TALVO.LIC"), 0U);
}

} // namespace
