// SPDX-License-Identifier: GPL-3.0-or-later
// trivulya-dict check and list on big generated dictionaries: reading the
// file and walking every entry must grow with the entry count, not its square.
#include "BenchSupport.h"
#include "DictCheck.h"
#include "DictFiles.h"
#include "DictHintWidth.h"
#include "DictList.h"

#include <QGuiApplication>

namespace {

// What `trivulya-dict check descriptor.tvl` does after start-up: read the
// file, then check every entry, hint widths measured in the window font.
void BM_Check(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    const dict::HintMeasure measure = dict::HintLineMeasure();
    for (auto _ : state) {
        const dict::InputFile input = dict::ReadInputFile("descriptor.tvl");
        const dict::CheckReport report = dict::CheckDictionary(input.bytes, measure);
        benchmark::DoNotOptimize(report.problems.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));  // entries per second
}
BENCHMARK(BM_Check)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_List(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const dict::InputFile input = dict::ReadInputFile("descriptor.tvl");
        benchmark::DoNotOptimize(dict::ListDictionary(input.bytes).data());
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
    // Four times the entries should take about four times as long.
    return RunBenchmarksWithRatios(
        argc, argv, {{"BM_Check/400000", "BM_Check/100000"}, {"BM_List/400000", "BM_List/100000"}});
}
