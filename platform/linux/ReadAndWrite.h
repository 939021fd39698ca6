#pragma once

// The read and write loops of the Linux programs: every byte of a licence, and every line of the
// command-line programs' output, goes through these.

#include <cstddef>

#include "installer/BoundedCopy.h"

namespace linuxplatform {

using installer::kChunkSize;

// Reads until size bytes are there or the input ends, again after an interrupted or partial
// read; returns the number read. A failed read raises the error of a file that could not be read.
std::size_t ReadUpTo(int descriptor, char* buffer, std::size_t size);

// Writes all of data, again after an interrupted or partial write; false with errno set when a
// write fails.
bool WriteFully(int descriptor, const char* data, std::size_t size) noexcept;

// The same, raising the write's error.
void WriteAll(int descriptor, const char* data, std::size_t size);

} // namespace linuxplatform
