# Cross build for 64-bit Windows with Debian's mingw-w64.
#
# The posix-thread compilers are used: the default win32-thread ones have no std::mutex, which
# GoogleTest needs. Everything is linked statically (libgcc, libstdc++, winpthread), so the program
# is one file that imports only DLLs every Windows has.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(APPLYLIC_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${APPLYLIC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${APPLYLIC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${APPLYLIC_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${APPLYLIC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The stack protector checks a canary before a function with arrays or addresses of locals
# returns. It needs libssp, which -static links in: no DLL is added to the imports.
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -fstack-protector-strong")

# Test programs run under Wine, in the test prefix that the wrapper creates on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-emulator")
