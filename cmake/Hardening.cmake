# The protections Debian builds its own packages with (dpkg-buildflags, hardening=+all), for the
# Release builds of the Linux programs: the helper runs as root for an ordinary user, and the
# window program reads files that anybody may have sent. Debug, sanitizer and fuzzing builds keep
# their own flags (the sanitizers and _FORTIFY_SOURCE check the same calls differently).
if(CMAKE_CROSSCOMPILING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

set(release "$<CONFIG:Release,MinSizeRel>")
add_compile_options(
    "$<${release}:-fstack-protector-strong>"
    "$<${release}:-fstack-clash-protection>"
    "$<${release}:-fcf-protection>"
    # Fortified calls need the optimiser, which the release builds run.
    "$<${release}:-U_FORTIFY_SOURCE>"
    "$<${release}:-D_FORTIFY_SOURCE=2>")
add_link_options("$<${release}:LINKER:-z,relro,-z,now>")
