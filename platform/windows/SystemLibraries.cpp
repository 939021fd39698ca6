#include "SystemLibraries.h"

#include <windows.h>

namespace windowsplatform {

namespace {

// Before every other constructor, as the earliest priority a program may use: the statically
// linked stack protector's set-up (libssp) runs as a constructor before main and asks advapi32
// for random bytes, which loads a cryptographic provider and its dependants by name.
__attribute__((constructor(101))) void LoadLibrariesFromSystem32OnlyAtStart() noexcept {
    LoadLibrariesFromSystem32Only();
}

} // namespace

void LoadLibrariesFromSystem32Only() noexcept {
    if (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) == FALSE) {
        ExitProcess(ERROR_DLL_INIT_FAILED);
    }
}

} // namespace windowsplatform
