#pragma once

// The read and write loops of the Windows programs: every byte of a licence, and every line of
// the command-line programs' output, goes through these.

#include <windows.h>

#include <cstddef>

#include "installer/BoundedCopy.h"

namespace windowsplatform {

using installer::kChunkSize;

// Reads until size bytes are there or the file ends; returns the number read. A failed read
// raises its error.
std::size_t ReadUpTo(HANDLE file, char* buffer, std::size_t size);

// Writes all of data, again after a partial write; false when a write fails or writes nothing.
bool WriteFully(HANDLE file, const char* data, std::size_t size) noexcept;

// The same, raising the write's error ("Disk full" for a write that wrote nothing).
void WriteAll(HANDLE file, const char* data, std::size_t size);

} // namespace windowsplatform
