#pragma once

// The one copy and the one comparison of a licence's bytes, over byte sources: the backends, the
// hand-off to the privileged helper and the helper itself read through these.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "installer/ByteSource.h"

namespace installer {

// The size of one read or write of a licence's bytes. Buffers of it belong on the heap: the root
// helper runs with whatever stack limit its caller set, 64 KiB or less.
inline constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

// A licence is a small text file; anything larger is refused before a byte of it is written.
inline constexpr std::uint64_t kLargestLicence = std::uint64_t{16} * 1024 * 1024;

// Where the copied bytes go.
using ByteSink = std::function<void(const char* data, std::size_t count)>;

// Hands what input holds, to its end, to output in pieces of at most kChunkSize bytes and
// returns their number; nothing when it holds more than limit bytes. The input is never asked
// for more than one byte beyond limit, which tells that it holds more, and no byte beyond limit
// reaches output.
std::optional<std::uint64_t> CopyAtMost(const ByteSource& input, std::uint64_t limit,
                                        const ByteSink& output);

// Hands exactly size bytes of input to output, as CopyAtMost: an input that holds more, or
// fewer, is a file that changed while it was read (installer::SourceChanged), and no byte beyond
// size reaches output.
void CopyContents(const ByteSource& input, std::uint64_t size, const ByteSink& output);

// True when both inputs hold the same bytes, read to the end of both. A failed read of second
// (a file that is there but cannot be read) is not the same; one of first raises its error.
bool SameBytes(const ByteSource& first, const ByteSource& second);

// Hands what input holds, to its end, to output in pieces of at most kChunkSize bytes.
void ReadToEnd(const ByteSource& input, const ByteSink& output);

} // namespace installer
