// SPDX-License-Identifier: GPL-3.0-or-later
// trivulya-dict on big generated dictionaries: check and list must grow with
// the entry count, not its square, and build must cost about what check of
// its result costs (run it on one core: taskset -c 0).
#include "BenchSupport.h"
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictFiles.h"
#include "DictHintWidth.h"
#include "DictList.h"

#include <QGuiApplication>

#include <fstream>

namespace {

// The source text build reads for the same entries, as list writes it.
void WriteSource(const std::string& dictionary) {
    std::ofstream out("words.txt", std::ios::binary);
    for (const dict::ListedEntry& entry : dict::ListDictionary(dictionary)) {
        out << dict::FormatListedEntry(entry) << '\n';
    }
}

// What `trivulya-dict check descriptor.tvl` does after start-up: stream the
// file and check every entry, hints laid out in the window font.
void BM_Check(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    const dict::HintMeasure measure = dict::HintLineMeasure();
    for (auto _ : state) {
        const dict::OpenedInput input = dict::OpenInput("descriptor.tvl");
        long long findings = 0;
        const dict::CheckTotals totals = dict::CheckStream(
            dict::FileSource(input.file.get()), measure, [&](const dict::Problem&) { ++findings; });
        benchmark::DoNotOptimize(totals.entries + findings);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));  // entries per second
}
BENCHMARK(BM_Check)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// What `trivulya-dict build words.txt out.tvl` does after start-up: read the
// text, build and recheck the dictionary, write it.
void BM_Build(benchmark::State& state) {
    const std::string dictionary = SyntheticDictionary(static_cast<int>(state.range(0)));
    const BenchWorkDir dir(dictionary);
    WriteSource(dictionary);
    const dict::HintMeasure measure = dict::HintLineMeasure();
    for (auto _ : state) {
        const dict::InputFile input = dict::ReadInputFile("words.txt", dict::kMaxSourceBytes);
        const dict::BuildResult result = dict::BuildDictionary(input.bytes, measure);
        if (!result.Built()) {
            state.SkipWithError("the source does not build");
            break;
        }
        const dict::WriteResult written =
            dict::WriteDictionaryFile("out.tvl", result.dictionary, input.info);
        benchmark::DoNotOptimize(written.error.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Build)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_List(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const dict::OpenedInput input = dict::OpenInput("descriptor.tvl");
        std::size_t bytes = 0;
        dict::ListStream(dict::FileSource(input.file.get()), [&](const dict::ListedEntry& entry) {
            bytes += dict::FormatListedEntry(entry).size();
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_List)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The measure needs a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Four times the entries should take about four times as long; build
    // should take at most half as long again as check of what it built.
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"BM_Check/400000", "BM_Check/100000"},
                                    {"BM_List/400000", "BM_List/100000"},
                                    {"BM_Build/100000", "BM_Check/100000"}});
}
