// LastPos and single NextToken calls: linear in the length of the text.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "pathtext/modLic.h"

namespace {

using namespace pathtext_bench;

// A short search text that is never found, in a source full of near misses. 32766 characters
// is the longest source that LastPos takes.
void BM_LastPos(benchmark::State& state) {
    const Text source = Repeated(u"\\.", SizeOf(state));
    const Text find = u"\\.x";
    if (!RunsWithoutError(state, [&] { modLic::LastPos(source, find); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::LastPos(source, find));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LastPos)->Apply([](auto* bench) { Sizes(bench, kLargest - 1); });

// One call that runs through quoted stretches to the end of the text: every delimiter stands
// inside a pair of quotes, so the quote skipping goes round once per stretch. The text is
// padded with letters so that no quote opens at position 32767.
Text QuotedStretches(std::size_t length) {
    Text text = Repeated(u"\"\\\"", length - length % 3);
    text.resize(length, u'a');
    return text;
}

void BM_NextTokenQuoted(benchmark::State& state) {
    const Text text = QuotedStretches(SizeOf(state));
    Text delimiter = u"\\";
    std::int16_t position = 1;
    if (!RunsWithoutError(state, [&] { modLic::NextToken(position, text, delimiter, u""); })) {
        return;
    }
    for (auto _ : state) {
        position = 1;
        benchmark::DoNotOptimize(modLic::NextToken(position, text, delimiter, u""));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NextTokenQuoted)->Apply([](auto* bench) { Sizes(bench); });

// The first token of a long path without quotes: a short token in front of a long rest.
void BM_NextTokenFirstOfMany(benchmark::State& state) {
    const Text text = Repeated(u"a\\", SizeOf(state));
    Text delimiter = u"\\";
    std::int16_t position = 1;
    if (!RunsWithoutError(state, [&] { modLic::NextToken(position, text, delimiter, u""); })) {
        return;
    }
    for (auto _ : state) {
        position = 1;
        benchmark::DoNotOptimize(modLic::NextToken(position, text, delimiter, u""));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NextTokenFirstOfMany)->Apply([](auto* bench) { Sizes(bench); });

} // namespace
