// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary file and entry choice at the size of a full dictionary.
#include "BenchSupport.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "SeedClock.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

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

constexpr int kBigEntries = 100000;

// A whole run of a 100,000-entry file, every pick until the exhausted one:
// a second apart, and all in one second, as a loop of picks makes them. Each
// repetition starts its clock anew.
void BM_PickWholeRunOf100000(benchmark::State& state) {
    const std::time_t step = state.range(0);
    std::time_t start = 1;
    for (auto _ : state) {
        const ScopedSeedClock clock(start, step);
        start += 2 * kBigEntries;
        CreateUsedEntries(kBigEntries);
        for (int i = 0; i < kBigEntries; ++i) {
            benchmark::DoNotOptimize(PickEntry(kBigEntries));
        }
        benchmark::DoNotOptimize(PickEntry(kBigEntries));  // kExhausted
    }
    ReleaseUsedEntries();
    state.SetItemsProcessed(state.iterations() * kBigEntries);
}
BENCHMARK(BM_PickWholeRunOf100000)->ArgName("step")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The last pick of that run alone: one free number among 100,000, found by
// random tries. Only that pick is timed.
void BM_PickLastOf100000(benchmark::State& state) {
    std::time_t start = 1;
    for (auto _ : state) {
        const ScopedSeedClock clock(start, 1);
        start += 2 * kBigEntries;
        CreateUsedEntries(kBigEntries);
        for (int i = 1; i < kBigEntries; ++i) {
            PickEntry(kBigEntries);
        }
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PickEntry(kBigEntries));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    ReleaseUsedEntries();
}
BENCHMARK(BM_PickLastOf100000)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// A new word in a big dictionary: the file work of a round start and the
// pick, with a quarter of the entries already played.
void BM_NewWordAt100000(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kBigEntries));
    const auto playQuarter = [] {
        CreateUsedEntries(kBigEntries);
        for (int k = 1; k <= kBigEntries; k += 4) {
            UsedEntries->push_back(k);
        }
        PickEntry(kBigEntries);  // takes up the list filled here
    };
    playQuarter();
    for (auto _ : state) {
        const DictionaryFile file = OpenDictionary();
        const int entry = PickEntry(CountEntries(file.get()));
        ReadEntry(file.get(), entry);
        SplitEntry();
        benchmark::DoNotOptimize(CurrentWord[0]);
        if (UsedEntries->size() > kBigEntries / 4 + 1000) {
            state.PauseTiming();
            playQuarter();  // keeps the share of played entries
            state.ResumeTiming();
        }
    }
    ReleaseUsedEntries();
}
BENCHMARK(BM_NewWordAt100000)->Unit(benchmark::kMillisecond);

// One entry, then zeros to 3 GB without taking the disk space: a file far
// beyond any dictionary, which the game must not read to its end.
class SparseWorkDir : public BenchWorkDir {
  public:
    SparseWorkDir() : BenchWorkDir("\xEA\xEE\xF2-\xC7\xE2\xE5\xF0\xFC$\r\n") {
        if (::truncate("descriptor.tvl", off_t{3} << 30) != 0) {
            throw std::runtime_error("cannot make the sparse dictionary");
        }
    }
};

// What the window does before it shows: open and count.
void BM_WindowShowOnSparse3GB(benchmark::State& state) {
    const SparseWorkDir dir;
    for (auto _ : state) {
        const DictionaryFile file = OpenDictionary();
        benchmark::DoNotOptimize(CountEntries(file.get()));
    }
}
BENCHMARK(BM_WindowShowOnSparse3GB)->Unit(benchmark::kMillisecond);

// "Дать слово" on the same file: count, pick, read and split.
void BM_NewWordOnSparse3GB(benchmark::State& state) {
    const SparseWorkDir dir;
    for (auto _ : state) {
        CreateUsedEntries(1);
        const DictionaryFile file = OpenDictionary();
        ReadEntry(file.get(), PickEntry(CountEntries(file.get())));
        SplitEntry();
        benchmark::DoNotOptimize(CurrentWord[0]);
    }
    ReleaseUsedEntries();
}
BENCHMARK(BM_NewWordOnSparse3GB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
