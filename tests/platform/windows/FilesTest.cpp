#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ApplicationFolder.h"
#include "Files.h"
#include "PathParts.h"
#include "Raised.h"
#include "SortedNames.h"
#include "TestSupport.h"
#include "UniqueHandle.h"
#include "installer/Errors.h"

namespace {

namespace fs = std::filesystem;
using test_support::RaisedBy;
using namespace std::string_literals;

// What only the Win32 backend does; what every backend does is in the file contract
// (tests/platform/contract/FilesContract.cpp, suite Files).
class FilesTest : public testing::Test {
protected:
    std::wstring path(const std::wstring& name) const { return (folder_ / name).wstring(); }

    void write(const std::wstring& name, const std::string& content) const {
        test_support::WriteFile(folder_ / name, content);
    }

    std::string read(const std::wstring& name) const {
        return test_support::ReadFile(folder_ / name);
    }

    std::set<std::wstring> names() const {
        const std::vector<std::wstring> sorted = test_support::SortedNames<std::wstring>(folder_);
        return {sorted.begin(), sorted.end()};
    }

    test_support::TemporaryFolder temporaryFolder_;
    const fs::path folder_ = temporaryFolder_.path();
};

TEST_F(FilesTest, CopiesTheBytes) {
    const std::string content = "licence\0\r\n\xff bytes\0"s;
    write(L"talvo.lic", content);
    windowsplatform::CopyFileReplacing(path(L"talvo.lic"), path(L"TALVO.LIC.copy"));
    EXPECT_EQ(read(L"TALVO.LIC.copy"), content);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"talvo.lic", L"TALVO.LIC.copy"}));
}

// A copy that was killed left its temporary file: the next copy into the folder removes it. One
// that a running copy holds (open without sharing deletion) stays, and so does a folder of such a
// name and every other name.
TEST_F(FilesTest, ACopyRemovesTemporaryFilesLeftBehindButNotOnesStillHeld) {
    const std::wstring leftBehind = L"~ApplyLic-1f4-18e3a2c-0.tmp";
    const std::wstring held = L"~ApplyLic-2a8-18e3a2d-3.tmp";
    const std::set<std::wstring> others = {L"~ApplyLic-notes.tmp", L"~ApplyLic-1f4-0.tmp.lic",
                                           L"ApplyLic-1f4-0.tmp"};
    for (const std::wstring& name : others) {
        write(name, "not a copy's");
    }
    const std::wstring folder = L"~ApplyLic-3c0-18e3a2e-0.tmp";
    fs::create_directory(folder_ / folder);
    write(leftBehind, "half a licence");
    write(held, "a licence being written");
    const windowsplatform::UniqueHandle holder(
        CreateFileW(path(held).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.valid());
    write(L"new.lic", "licence");

    windowsplatform::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC"));

    std::set<std::wstring> expected = others;
    expected.insert({held, folder, L"new.lic", L"TALVO.LIC"});
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(read(held), "a licence being written");
    EXPECT_EQ(read(L"TALVO.LIC"), "licence");
}

// The source is opened once, and while it is open its name cannot lead to another file: it can
// be neither written nor renamed nor replaced. Each copy reads it from its first byte.
TEST_F(FilesTest, AnOpenSourceStaysTheFileThatWasChosen) {
    write(L"talvo.lic", "the chosen licence");
    write(L"other.lic", "another file");
    const windowsplatform::SourceFile source(path(L"talvo.lic"));
    EXPECT_EQ(source.size(), 18U);
    EXPECT_FALSE(MoveFileW(path(L"talvo.lic").c_str(), path(L"moved.lic").c_str()));
    EXPECT_FALSE(MoveFileExW(path(L"other.lic").c_str(), path(L"talvo.lic").c_str(),
                             MOVEFILE_REPLACE_EXISTING));
    const windowsplatform::UniqueHandle writer(
        CreateFileW(path(L"talvo.lic").c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr));
    EXPECT_FALSE(writer.valid());

    windowsplatform::CopyFileReplacing(source, path(L"TALVO.LIC"));
    windowsplatform::CopyFileReplacing(source, path(L"VELDORAN.LIC"));
    EXPECT_EQ(read(L"TALVO.LIC"), "the chosen licence");
    EXPECT_EQ(read(L"VELDORAN.LIC"), "the chosen licence");
}

// The names in a folder, by a path of any length (the C runtime's functions under
// std::filesystem stop at MAX_PATH).
std::set<std::wstring> NamesIn(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.insert(name);
        }
    } while (FindNextFileW(search, &found) != FALSE);
    FindClose(search);
    return names;
}

std::string ReadLongPath(const std::wstring& file) {
    const windowsplatform::UniqueHandle handle(CreateFileW((L"\\\\?\\" + file).c_str(),
                                                           GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                           OPEN_EXISTING, 0, nullptr));
    std::string content(4096, '\0');
    DWORD count = 0;
    if (!handle.valid() || ReadFile(handle.get(), content.data(), 4096, &count, nullptr) == FALSE) {
        return "(unreadable)";
    }
    content.resize(count);
    return content;
}

// Deeper than MAX_PATH (260 characters), whatever the system's long-path setting. (Wine has no
// such limit: there this shows that the "\\?\" form reaches the right files.)
TEST_F(FilesTest, FoldersAndLicencesDeeperThanMaxPath) {
    write(L"talvo.lic", "licence");
    write(L"new.lic", "second licence");
    std::vector<std::wstring> folders{folder_.wstring()};
    for (wchar_t letter = L'a'; folders.back().size() <= MAX_PATH + 20; ++letter) {
        folders.push_back(folders.back() + L"\\" + std::wstring(100, letter));
        ASSERT_EQ(RaisedBy([&] { windowsplatform::CreateOneFolder(folders.back()); }).number, 0)
            << folders.back().size();
    }
    const std::wstring licence = folders.back() + L"\\TALVO.LIC";
    EXPECT_EQ(
        RaisedBy([&] { windowsplatform::CopyFileReplacing(path(L"talvo.lic"), licence); }).number,
        0);
    EXPECT_EQ(ReadLongPath(licence), "licence");
    EXPECT_EQ(
        RaisedBy([&] { windowsplatform::CopyFileReplacing(path(L"new.lic"), licence); }).number, 0);
    EXPECT_EQ(ReadLongPath(licence), "second licence");
    EXPECT_EQ(NamesIn(folders.back()), std::set<std::wstring>{L"TALVO.LIC"});

    // Gone again before the fixture cleans up with std::filesystem.
    DeleteFileW((L"\\\\?\\" + licence).c_str());
    for (std::size_t level = folders.size() - 1; level > 0; --level) {
        EXPECT_TRUE(RemoveDirectoryW((L"\\\\?\\" + folders[level]).c_str()));
    }
}

// A server end of a named pipe, in overlapped mode so that the test can ask whether a client
// connected without waiting for one.
class PipeServer {
public:
    explicit PipeServer(const std::wstring& name)
        : pipe_(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                 PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr)) {}

    bool valid() const { return pipe_.valid(); }

    // True when a client has opened the pipe (and perhaps closed it again).
    bool clientCame() {
        OVERLAPPED overlapped{};
        windowsplatform::UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        overlapped.hEvent = event.get();
        if (ConnectNamedPipe(pipe_.get(), &overlapped) != FALSE) {
            return true;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) {
            CancelIo(pipe_.get());
            DWORD ignored = 0;
            GetOverlappedResult(pipe_.get(), &overlapped, &ignored, TRUE);
            return false;
        }
        return error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA;
    }

    // Ends a copy that reads from the pipe, which would otherwise wait for ever.
    void close() { pipe_.close(); }

private:
    windowsplatform::UniqueHandle pipe_;
};

// A pipe or a device is never opened as a licence: a pipe would connect to its server and wait
// for bytes that never come, a device would give what it gives (NUL: nothing at all).
TEST_F(FilesTest, PipesAndDevicesAreRefusedWithoutBeingOpened) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\applylic-" + std::to_wstring(GetCurrentProcessId()) + L"-talvo.lic";
    PipeServer server(pipeName);
    ASSERT_TRUE(server.valid());
    write(L"TALVO.LIC", "first licence");
    for (const std::wstring& source : {pipeName, std::wstring(L"\\\\.\\NUL"), path(L"NUL")}) {
        SCOPED_TRACE(testing::PrintToString(source));
        auto copy = std::async(std::launch::async, [&] {
            return RaisedBy([&] { windowsplatform::CopyFileReplacing(source, path(L"TALVO.LIC")); })
                .number;
        });
        if (copy.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the copy waits on the pipe";
            server.close();
        }
        EXPECT_EQ(copy.get(), installer::kPathFileAccessError);
        EXPECT_EQ(read(L"TALVO.LIC"), "first licence");
        EXPECT_EQ(names(), (std::set<std::wstring>{L"TALVO.LIC"}));
    }
    EXPECT_FALSE(server.clientCame());
}

// Starts HoldFile.exe (beside the test program) on file and waits until it holds it.
class Holder {
public:
    Holder(const std::wstring& file, const std::wstring& milliseconds) {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        HANDLE reading = nullptr;
        HANDLE writing = nullptr;
        if (CreatePipe(&reading, &writing, &inheritable, 0) == FALSE) {
            return;
        }
        windowsplatform::UniqueHandle output(reading);
        windowsplatform::UniqueHandle childOutput(writing);
        SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
        std::wstring command = L"\"" +
                               windowsplatform::FolderOf(windowsplatform::ModuleFileName()) +
                               L"\\HoldFile.exe\" \"" + file + L"\" " + milliseconds;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writing;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION started{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &started) == FALSE) {
            return;
        }
        process_ = windowsplatform::UniqueHandle(started.hProcess);
        CloseHandle(started.hThread);
        childOutput.close();
        char said[5] = {};
        DWORD count = 0;
        holding_ = ReadFile(output.get(), said, sizeof said, &count, nullptr) != FALSE &&
                   count == 5 && std::string(said, 5) == "held\n";
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        if (process_.valid()) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), INFINITE);
        }
    }

    bool holding() const { return holding_; }

private:
    windowsplatform::UniqueHandle process_;
    bool holding_ = false;
};

// An antivirus or an indexer that holds the licence for a moment delays the replace; one that
// never lets go makes the copy fail after about a second, with nothing lost.
TEST_F(FilesTest, AReplaceHeldUpByAnotherProgramIsTriedAgain) {
    const struct {
        const wchar_t* hold;
        int number;
        const char* installed;
    } cases[] = {
        {L"300", 0, "second licence"},
        {L"forever", installer::kPermissionDenied, "first licence"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.hold)));
        write(L"new.lic", "second licence");
        write(L"TALVO.LIC", "first licence");
        const Holder holder(path(L"TALVO.LIC"), test.hold);
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(RaisedBy([&] {
                      windowsplatform::CopyFileReplacing(path(L"new.lic"), path(L"TALVO.LIC"));
                  }).number,
                  test.number);
        EXPECT_EQ(read(L"TALVO.LIC"), test.installed);
        EXPECT_EQ(names(), (std::set<std::wstring>{L"new.lic", L"TALVO.LIC"}));
    }
}

} // namespace
