#pragma once

// The copy into the licence folder, handed to the privileged helper when the folder refuses this
// user: the program itself always runs with the user's own rights (asInvoker).

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

namespace windowsplatform {

// The largest licence that the helper takes with consent. Its bytes travel in the helper's
// command line as Base64 (4 characters for 3 bytes): with the quoted program path, the name and
// the words around them, a command line holds 32,767 characters at most, terminating zero
// included. This leaves about a thousand characters for the program's path.
inline constexpr std::size_t kLargestLicenceWithConsent = std::size_t{23} * 1024;
inline constexpr std::size_t kLongestCommandLine = 32767;

// Starts a program with an administrator's consent and waits for it to end.
class ConsentLauncher {
public:
    virtual ~ConsentLauncher() = default;
    // The program's exit status; nothing when it did not start (consent refused, no such
    // program).
    virtual std::optional<DWORD> run(const std::wstring& program,
                                     const std::wstring& parameters) = 0;
};

// The system's: ShellExecuteExW with the verb "runas", which asks for consent (UAC); the
// helper's window is hidden and no error box is shown.
class RunAsLauncher final : public ConsentLauncher {
public:
    std::optional<DWORD> run(const std::wstring& program, const std::wstring& parameters) override;
};

// How the privileged helper is started: what asks the system for an administrator's consent and
// then runs the helper with raised rights (UAC, through a launcher that a test can stand in for),
// and the helper, by its absolute path. The helper writes only into its own folder.
struct PrivilegedHelper {
    ConsentLauncher& launcher;
    std::wstring helperProgram;
};

// The helper of a program installed in applicationFolder: its ApplyLicHelper.exe, the only
// program that is ever started with consent, through RunAsLauncher.
PrivilegedHelper HelperBeside(const std::wstring& applicationFolder);

// Copies source over destination as CopyFileReplacing does, opening source once. Only when the
// licence folder refuses this user the temporary file (installer::WriteRefused), and the
// destination lies in the helper's folder, that one write goes to the helper: the bytes read from
// the open source are run through helper's launcher as "write-licence NAME --base64 TEXT", so the
// helper with raised rights never opens a path that this user chose. A name that the helper would
// refuse (installer::ProblemWithElevatedName), a licence larger than kLargestLicenceWithConsent or
// a command line longer than a command line can be stays the installer::WriteRefused without asking
// for consent; consent refused or a failed helper too.
void CopyFileWithConsent(const std::wstring& source, const std::wstring& destination,
                         const PrivilegedHelper& helper);

// The helper's parameters for writing bytes as name.
std::wstring WriteLicenceParameters(const std::wstring& name, const std::string& bytes);

// True when program, quoted, and parameters fit one command line.
bool FitsCommandLine(const std::wstring& program, const std::wstring& parameters);

// One argument for a command line, quoted so that the C runtime reads it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

} // namespace windowsplatform
