// trivulya-dict check and list on big generated dictionaries: reading the
// file and walking every entry must grow with the entry count, not its square.
#include "BenchSupport.h"
#include "DictCheck.h"
#include "DictFiles.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "Letters.h"

#include <QGuiApplication>

#include <random>
#include <string>

namespace {

// `entries` entries as a dictionary someone wrote: distinct words of 4 to 9
// letters, hints of 20 to 60 bytes in words with a capital first, "$" CR LF
// after each and "!" at the end. The check finds little but the too many
// entries and the odd hint too wide.
std::string WrittenDictionary(int entries) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> letter(0, 30);
    std::uniform_int_distribution<int> wordLength(4, 9);
    std::uniform_int_distribution<int> hintLength(20, 60);
    std::string bytes;
    for (int e = 0; e < entries; ++e) {
        // The entry number in base 31 makes the word distinct.
        std::string word;
        for (int n = e; n > 0 || word.empty(); n /= 31) {
            word += static_cast<char>(kKeyLetters[static_cast<std::size_t>(n % 31)]);
        }
        while (word.size() < static_cast<std::size_t>(wordLength(random))) {
            word += static_cast<char>(kKeyLetters[static_cast<std::size_t>(letter(random))]);
        }
        bytes += word + "-";
        const int length = hintLength(random);
        for (int n = 0; n < length; ++n) {
            const auto c = kKeyLetters[static_cast<std::size_t>(letter(random))];
            bytes += n == 0 ? static_cast<char>(c - 0x20) : n % 6 == 0 ? ' ' : static_cast<char>(c);
        }
        bytes += "$\r\n";
    }
    return bytes + "!";
}

// What `trivulya-dict check descriptor.tvl` does after start-up: read the
// file, then check every entry, hint widths measured in the window font.
void BM_Check(benchmark::State& state) {
    const BenchWorkDir dir(WrittenDictionary(static_cast<int>(state.range(0))));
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
    const BenchWorkDir dir(WrittenDictionary(static_cast<int>(state.range(0))));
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
