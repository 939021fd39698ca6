#pragma once

// Inputs for the benchmarks: texts of a given length built from a repeated pattern, and the
// sizes every utility is measured at. The largest size is the longest text the utilities take
// without an overflow.

#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "Joined.h"

namespace pathtext_bench {

using Text = std::u16string;

inline constexpr std::int64_t kLargest = 32767;

// length characters of pattern, repeated and cut off at the end.
inline Text Repeated(const Text& pattern, std::size_t length) {
    Text text;
    text.reserve(length);
    while (text.size() < length) {
        text += pattern;
    }
    text.resize(length);
    return text;
}

using test_support::Joined;

inline std::size_t SizeOf(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// 1K, 4K, 16K and the largest text, with the growth fitted to O(n).
inline void Sizes(benchmark::internal::Benchmark* bench, std::int64_t largest = kLargest) {
    bench->Arg(1024)->Arg(4096)->Arg(16384)->Arg(largest)->Complexity(benchmark::oN);
    bench->Unit(benchmark::kMicrosecond);
}

// Runs call once outside the timing: an input that raises an error would only measure how fast
// the error is raised, so such a run is reported as an error instead.
template <typename Call> bool RunsWithoutError(benchmark::State& state, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
}

} // namespace pathtext_bench
