// File-name utilities: each should be linear in the length of the name.

#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "pathtext/modLic.h"

namespace {

using namespace pathtext_bench;

// Every character a separator or a passed-over "&". The last two characters are letters: a
// separator at 32767, or one at 32766 before "&", would overflow.
void BM_CapitaliseName(benchmark::State& state) {
    Text name = Repeated(u"-. \\&", SizeOf(state));
    name.replace(name.size() - 2, 2, u"xy");
    if (!RunsWithoutError(state, [&] { modLic::CapitaliseName(name); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::CapitaliseName(name));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CapitaliseName)->Apply([](auto* bench) { Sizes(bench); });

// The only "." at the end: the whole name is searched and copied.
void BM_FileBaseName(benchmark::State& state) {
    Text name = Repeated(u"a\\b c", SizeOf(state));
    name.back() = u'.';
    if (!RunsWithoutError(state, [&] { modLic::FileBaseName(name); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::FileBaseName(name));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileBaseName)->Apply([](auto* bench) { Sizes(bench); });

// The first "." at the start, then dots and letters outside ASCII, which go through the table.
void BM_FileExtension(benchmark::State& state) {
    const Text name = Repeated(u".\u0434\u00E9.\u03B1a", SizeOf(state));
    if (!RunsWithoutError(state, [&] { modLic::FileExtension(name); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::FileExtension(name));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileExtension)->Apply([](auto* bench) { Sizes(bench); });

// The only "." at the end: the whole name is searched and copied in front of the extension.
void BM_ChangeExtension(benchmark::State& state) {
    Text name = Repeated(u"a\\b c", SizeOf(state));
    name.back() = u'.';
    const Text extension = u"LIC";
    if (!RunsWithoutError(state, [&] { modLic::ChangeExtension(name, extension); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::ChangeExtension(name, extension));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChangeExtension)->Apply([](auto* bench) { Sizes(bench); });

} // namespace
