#pragma once

// Where the programs take DLLs from. Any signed program of ours can be copied into a folder of
// the user's beside a planted DLL and started with "runas": no DLL may come from the program's own
// folder, the current folder or the PATH. The imports are known DLLs only, which Windows takes
// from System32 (with their own dependants) whatever lies beside the program
// (packaging/check-dll-imports); this call does the same for everything loaded later (shell
// extensions, the dialog's helpers, delay loads). GNU ld cannot write a PE load configuration
// (DependentLoadFlags), so there is none.

namespace windowsplatform {

// Makes System32 the only place for DLLs loaded from now on. Runs as the program's first
// constructor, before any other code of the program or its static libraries (SystemLibraries.cpp),
// and is called again first thing in every program's main, which links it in; ends the program
// when the system refuses, as the program could not be trusted to go on.
void LoadLibrariesFromSystem32Only() noexcept;

} // namespace windowsplatform
