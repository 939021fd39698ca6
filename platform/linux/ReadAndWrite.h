#pragma once

// The read and write loops of the Linux programs: every byte of a licence, and every line of the
// command-line programs' output, goes through these.

#include <cstddef>

namespace linuxplatform {

// The size of one read or write of a licence's bytes. Buffers of it belong on the heap: the root
// helper runs with whatever stack limit its caller set, 64 KiB or less.
inline constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

// Reads until size bytes are there or the input ends, again after an interrupted or partial
// read; returns the number read. A failed read raises the error of a file that could not be read.
std::size_t ReadUpTo(int descriptor, char* buffer, std::size_t size);

// Writes all of data, again after an interrupted or partial write; false with errno set when a
// write fails.
bool WriteFully(int descriptor, const char* data, std::size_t size) noexcept;

// The same, raising the write's error.
void WriteAll(int descriptor, const char* data, std::size_t size);

} // namespace linuxplatform
