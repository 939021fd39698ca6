#pragma once

// The copy into the licence folder, handed to the privileged helper when the folder is not this
// user's: the program itself never runs as root.

#include <string>

#include "Files.h"

namespace linuxplatform {

// How the privileged helper is started: the program that asks the system for an administrator's
// consent and then runs the helper as root (pkexec, which obeys the polkit action naming the
// helper), and the helper, by its absolute path. The helper writes only into its own folder.
struct PrivilegedHelper {
    std::string consentProgram;
    std::string helperProgram;
};

// The helper of a program installed in applicationFolder: its applylic-helper, through pkexec.
PrivilegedHelper HelperBeside(const std::string& applicationFolder);

// Copies source over destination as CopyFile does. Only when the folder or the destination
// refuses this user the write (installer::WriteRefused), the destination lies in the helper's
// folder and its name is a licence's (installer::ProblemWithElevatedName), that one write goes to
// the helper: the licence, opened and read with this user's rights, is streamed to "CONSENT HELPER
// write-licence NAME --size BYTES" on its standard input. Consent refused, no polkit, or a failed
// helper: the copy's own installer::WriteRefused, nothing changed.
void CopyFileWithConsent(const std::string& source, const std::string& destination,
                         const PrivilegedHelper& helper);

// Starts the helper on the licence's name and streams exactly the licence's size in bytes from
// its first byte; true when the helper wrote it (exit status 0). A licence that changes
// size on the way is cut off early, so the helper refuses it.
bool WriteThroughHelper(const PrivilegedHelper& helper, const std::string& name,
                        const SourceFile& licence);

} // namespace linuxplatform
