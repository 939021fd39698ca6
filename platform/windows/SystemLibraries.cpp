// Where the programs take DLLs from. Any signed program of ours can be copied into a folder of
// the user's beside a planted DLL and started with "runas": no DLL may come from the program's own
// folder, the current folder or the PATH. The imports are known DLLs only, which Windows takes
// from System32 (with their own dependants) whatever lies beside the program
// (packaging/check-dll-imports); this constructor does the same for everything loaded later
// (shell extensions, the dialog's helpers, delay loads). GNU ld cannot write a PE load
// configuration (DependentLoadFlags), so there is none. Each program links this file as an object
// (library system_libraries_first), so nothing has to call it.

#include <windows.h>

namespace {

// Before every other constructor, as the earliest priority a program may use: the statically
// linked stack protector's set-up (libssp) runs as a constructor before main and asks advapi32
// for random bytes, which loads a cryptographic provider and its dependants by name. Ends the
// program when the system refuses, as the program could not be trusted to go on.
__attribute__((constructor(101))) void LoadLibrariesFromSystem32Only() noexcept {
    if (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) == FALSE) {
        ExitProcess(ERROR_DLL_INIT_FAILED);
    }
}

} // namespace
