#include "Elevation.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "Files.h"
#include "SystemError.h"
#include "UniqueHandle.h"

namespace win32 {

namespace {

constexpr const wchar_t* kHelperName = L"ApplyLicCli.exe";

// The folder part of a path, with its final "\".
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring NameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool SamePath(const std::wstring& first, const std::wstring& second) {
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

std::wstring UserTemporaryFolder() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            RaiseLastError();
        }
        if (length < buffer.size()) {
            return std::wstring(buffer.data(), length);
        }
        buffer.resize(length + 1);
    }
}

// A new file with a unique name in the user's temporary folder, removed when its owner goes.
class UserTemporaryFile {
public:
    UserTemporaryFile() {
        std::vector<wchar_t> name(MAX_PATH + 1);
        if (GetTempFileNameW(UserTemporaryFolder().c_str(), L"lic", 0, name.data()) == 0) {
            RaiseLastError();
        }
        path_ = name.data();
    }
    UserTemporaryFile(const UserTemporaryFile&) = delete;
    UserTemporaryFile& operator=(const UserTemporaryFile&) = delete;
    ~UserTemporaryFile() { DeleteFileW(path_.c_str()); }

    const std::wstring& path() const noexcept { return path_; }

private:
    std::wstring path_;
};

// ShellExecuteEx may hand the start to shell extensions, which need COM on this thread.
class ComInitialised {
public:
    ComInitialised() noexcept
        : initialised_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ComInitialised(const ComInitialised&) = delete;
    ComInitialised& operator=(const ComInitialised&) = delete;
    ~ComInitialised() {
        if (initialised_) {
            CoUninitialize();
        }
    }

private:
    bool initialised_;
};

} // namespace

std::optional<DWORD> RunAsLauncher::run(const std::wstring& program,
                                        const std::wstring& parameters) {
    UniqueHandle process;
    {
        const ComInitialised com;
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        execute.lpVerb = L"runas";
        execute.lpFile = program.c_str();
        execute.lpParameters = parameters.c_str();
        execute.nShow = SW_HIDE;
        // Refused consent is ERROR_CANCELLED; either way nothing ran.
        if (!ShellExecuteExW(&execute)) {
            return std::nullopt;
        }
        process = UniqueHandle(execute.hProcess);
    }
    DWORD status = 0;
    if (!process.valid() || WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.get(), &status)) {
        return std::nullopt;
    }
    return status;
}

std::wstring HelperBeside(const std::wstring& applicationFolder) {
    const bool endsInSeparator = !applicationFolder.empty() && (applicationFolder.back() == L'\\' ||
                                                                applicationFolder.back() == L'/');
    return applicationFolder + (endsInSeparator ? L"" : L"\\") + kHelperName;
}

std::wstring QuoteArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes stand for themselves unless a quote follows: then they are doubled, and
        // the quote is escaped.
        if (character == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += character;
    }
    // Before the closing quote as well.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

void CopyFileWithConsent(const std::wstring& source, const std::wstring& destination,
                         const std::wstring& helperProgram, ConsentLauncher& launcher) {
    try {
        CopyFileReplacing(source, destination);
    } catch (const WriteRefused&) {
        // The helper writes into its own folder only: any other destination stays refused.
        if (!SamePath(FolderOf(destination), FolderOf(helperProgram))) {
            throw;
        }
        const UserTemporaryFile copy;
        CopyFileReplacing(source, copy.path());
        const std::optional<DWORD> status =
            launcher.run(helperProgram, L"write-licence " + QuoteArgument(NameOf(destination)) +
                                            L" --from " + QuoteArgument(copy.path()));
        if (!status || *status != 0) {
            throw;
        }
    }
}

} // namespace win32
