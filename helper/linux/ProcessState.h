#pragma once

// What a program started as root by pkexec for an ordinary user must not take from that user:
// pkexec hands on its caller's resource limits, signal dispositions and mask, open descriptors
// and terminal. A limit on the file size cuts the licence's write (SIGXFSZ kills the writer, or
// the write fails); Ctrl+\ or Ctrl+Z from the caller's terminal would end or stop it mid-write.

#include <cstdint>

namespace helper {

// Makes this process's state its own: first no core file, and, as root, not dumpable; then an
// environment that holds nothing but the asking user's IDs (PKEXEC_UID and SUDO_UID, each when
// it is a number: the system log names them), "/" as its folder, umask 022,
// standard descriptors open (on /dev/null where the caller closed them) and no other descriptor, no
// interval timer, no signal blocked, every signal at its default but SIGQUIT, SIGTSTP, SIGTTIN,
// SIGTTOU, SIGXFSZ, SIGXCPU and SIGPIPE, which are ignored, and resource limits of its own: no
// limit on file size, processor time, address space and data. A limit that cannot be raised (root
// without CAP_SYS_RESOURCE, in some containers) is raised as far as its hard limit allows.
void TakeOwnProcessState() noexcept;

// The largest file this process may write (RLIMIT_FSIZE): a licence larger than that is refused
// before a byte is written, so that the limit never cuts a write.
std::uint64_t LargestFileAllowed() noexcept;

} // namespace helper
