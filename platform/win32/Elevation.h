#pragma once

// The copy into the licence folder, handed to the privileged helper when the folder refuses this
// user: the program itself always runs with the user's own rights (asInvoker).

#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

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

// The helper of a program installed in applicationFolder: its ApplyLicCli.exe.
std::wstring HelperBeside(const std::wstring& applicationFolder);

// Copies source over destination as CopyFileReplacing does. Only when the licence folder refuses
// this user the temporary file (WriteRefused), and the destination lies in the helper's folder,
// that one write goes to the helper: the chosen file is copied into a new file of the user's
// own temporary folder (an elevated process may not see the user's mapped network drives), the
// helper is run as "write-licence NAME --from COPY" through the launcher, and the copy is
// removed afterwards whatever happens. Consent refused or a failed helper: the WriteRefused.
void CopyFileWithConsent(const std::wstring& source, const std::wstring& destination,
                         const std::wstring& helperProgram, ConsentLauncher& launcher);

// One argument for a command line, quoted so that the C runtime reads it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

} // namespace win32
