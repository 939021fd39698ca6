// Utilities that walk a path token by token: one NextToken call per "\".

#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "pathtext/modLic.h"

namespace {

using namespace pathtext_bench;

// Backslashes only, ending in a letter: one empty token per character, all rebuilt.
Text Backslashes(std::size_t length) {
    Text text(length, u'\\');
    text.back() = u'a';
    return text;
}

void BM_FolderPart(benchmark::State& state) {
    const Text path = Backslashes(SizeOf(state));
    if (!RunsWithoutError(state, [&] { modLic::FolderPart(path); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::FolderPart(path));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FolderPart)->Apply([](auto* bench) { Sizes(bench); });

// A drive, then backslashes ending in a letter and no ".": all of it is folder, rebuilt by
// FolderPart. The rest behind the drive stays below the 32767 characters that LastPos refuses.
void BM_SplitFileSpec(benchmark::State& state) {
    const Text spec = Joined({u"C:", Backslashes(SizeOf(state) - 2)});
    Text drive;
    Text folder;
    if (!RunsWithoutError(state, [&] { modLic::SplitFileSpec(spec, drive, folder); })) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLic::SplitFileSpec(spec, drive, folder));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitFileSpec)->Apply([](auto* bench) { Sizes(bench); });

// One-letter folders all the way down to a file name: one creation per two characters.
void BM_MakeFolderTree(benchmark::State& state) {
    const std::size_t size = SizeOf(state);
    const Text path = Joined({u"C:", Repeated(u"\\a", size - 8), u"\\x.lic"});
    const auto createFolder = [](const Text& folder) { benchmark::DoNotOptimize(folder.data()); };
    if (!RunsWithoutError(state, [&] { modLic::MakeFolderTree(path, createFolder); })) {
        return;
    }
    for (auto _ : state) {
        modLic::MakeFolderTree(path, createFolder);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MakeFolderTree)->Apply([](auto* bench) { Sizes(bench); });

} // namespace
