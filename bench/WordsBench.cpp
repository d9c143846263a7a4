// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary file and entry choice at the size of a full dictionary.
#include "BenchSupport.h"
#include "Dictionary.h"
#include "EntryChoice.h"

namespace {

constexpr int kEntries = 127;

void BM_CountEntries(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kEntries));
    for (auto _ : state) {
        const DictionaryFile file = OpenDictionary();
        benchmark::DoNotOptimize(CountEntries(file.get()));
    }
}
BENCHMARK(BM_CountEntries);

// The worst entry to read: the reader skips every one before it.
void BM_ReadLastEntry(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kEntries));
    const DictionaryFile file = OpenDictionary();
    for (auto _ : state) {
        ReadEntry(file.get(), kEntries);
        SplitEntry();
        benchmark::DoNotOptimize(CurrentWord[0]);
    }
}
BENCHMARK(BM_ReadLastEntry);

// Open, count, read the last entry and close: the file work of a round start.
void BM_CountAndReadLastEntry(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kEntries));
    for (auto _ : state) {
        const DictionaryFile file = OpenDictionary();
        ReadEntry(file.get(), CountEntries(file.get()));
        SplitEntry();
        benchmark::DoNotOptimize(CurrentWord[0]);
    }
}
BENCHMARK(BM_CountAndReadLastEntry);

// Every entry of a run picked, one after another, until none is left: 127
// entries as in a full dictionary, and bigger files to show how it grows.
void BM_PickWholeRun(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CreateUsedEntries(entries);
        for (int i = 0; i < entries; ++i) {
            benchmark::DoNotOptimize(PickEntry(entries));
        }
        benchmark::DoNotOptimize(PickEntry(entries));  // kExhausted
    }
    ReleaseUsedEntries();
    state.SetItemsProcessed(state.iterations() * entries);  // picks per second
}
BENCHMARK(BM_PickWholeRun)->Arg(kEntries)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The last pick of a run alone: one free number among 127.
void BM_PickLastOfRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CreateUsedEntries(kEntries);
        for (int k = 1; k < kEntries; ++k) {
            UsedEntries->push_back(k);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(PickEntry(kEntries));
    }
    ReleaseUsedEntries();
}
BENCHMARK(BM_PickLastOfRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
