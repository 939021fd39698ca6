#include "Elevation.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstddef>
#include <string>

#include "Base64.h"
#include "Files.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "installer/BoundedCopy.h"
#include "installer/ConsentPolicy.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

constexpr const wchar_t* kHelperName = L"ApplyLicHelper.exe";

// The source's bytes from its first one.
std::string LicenceBytes(const SourceFile& source) {
    std::string bytes;
    source.copyContents(
        [&bytes](const char* data, std::size_t count) { bytes.append(data, count); });
    return bytes;
}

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
        if (ShellExecuteExW(&execute) == FALSE) {
            return std::nullopt;
        }
        process = UniqueHandle(execute.hProcess);
    }
    DWORD status = 0;
    if (!process.valid() || WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
        GetExitCodeProcess(process.get(), &status) == FALSE) {
        return std::nullopt;
    }
    return status;
}

PrivilegedHelper HelperBeside(const std::wstring& applicationFolder) {
    // Stateless: one for every start.
    static RunAsLauncher system;
    const bool endsInSeparator = !applicationFolder.empty() && (applicationFolder.back() == L'\\' ||
                                                                applicationFolder.back() == L'/');
    return {system, applicationFolder + (endsInSeparator ? L"" : L"\\") + kHelperName};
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

std::wstring WriteLicenceParameters(const std::wstring& name, const std::string& bytes) {
    return L"write-licence " + QuoteArgument(name) + L" --base64 " +
           QuoteArgument(Base64Text(bytes));
}

bool FitsCommandLine(const std::wstring& program, const std::wstring& parameters) {
    // The terminating zero counts.
    return QuoteArgument(program).size() + 1 + parameters.size() < kLongestCommandLine;
}

void CopyFileWithConsent(const std::wstring& source, const std::wstring& destination,
                         const PrivilegedHelper& helper) {
    const SourceFile file(source);
    try {
        CopyFileReplacing(file, destination);
    } catch (const installer::WriteRefused&) {
        const std::wstring name = NameOf(destination);
        // The name rule takes any UTF-16, unpaired surrogates included.
        const installer::RefusedWrite refused{
            SamePath(FolderWithSeparator(destination), FolderWithSeparator(helper.helperProgram)),
            FromWide(name), file.size()};
        if (!installer::MayAskForConsent(refused, kLargestLicenceWithConsent)) {
            throw;
        }
        const std::wstring parameters = WriteLicenceParameters(name, LicenceBytes(file));
        if (!FitsCommandLine(helper.helperProgram, parameters)) {
            throw;
        }
        const std::optional<DWORD> status = helper.launcher.run(helper.helperProgram, parameters);
        if (!status || *status != 0) {
            throw;
        }
    }
}

} // namespace windowsplatform
