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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string_view>

namespace {

// The source text build reads for the same entries, as list writes it,
// each word once (build refuses repeats).
void WriteSource(const std::string& dictionary) {
    std::ofstream out("words.txt", std::ios::binary);
    std::set<std::string> words;
    for (const dict::ListedEntry& entry : dict::ListDictionary(dictionary)) {
        if (words.insert(entry.word).second) {
            out << dict::FormatListedEntry(entry) << '\n';
        }
    }
}

void CheckFile(benchmark::State& state, const char* path, const dict::HintMeasure& measure) {
    for (auto _ : state) {
        const dict::OpenedInput input = dict::OpenInput(path);
        long long findings = 0;
        const dict::CheckTotals totals = dict::CheckStream(
            FileSource(input.file.get()), measure, [&](const dict::Problem&) { ++findings; },
            dict::kShownProblems);
        benchmark::DoNotOptimize(totals.entries + findings);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));  // entries per second
}

// What `trivulya-dict check descriptor.tvl` does after start-up: stream the
// file and check every entry, hints laid out in the window font.
void BM_Check(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    CheckFile(state, "descriptor.tvl", dict::HintLineMeasure());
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

// check of what build wrote, the floor build is held to.
void BM_CheckBuilt(benchmark::State& state) {
    const std::string dictionary = SyntheticDictionary(static_cast<int>(state.range(0)));
    const BenchWorkDir dir(dictionary);
    WriteSource(dictionary);
    const dict::HintMeasure measure = dict::HintLineMeasure();
    const dict::InputFile input = dict::ReadInputFile("words.txt", dict::kMaxSourceBytes);
    const dict::BuildResult result = dict::BuildDictionary(input.bytes, measure);
    dict::WriteDictionaryFile("out.tvl", result.dictionary, input.info);
    CheckFile(state, "out.tvl", measure);
}
BENCHMARK(BM_CheckBuilt)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_List(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const dict::OpenedInput input = dict::OpenInput("descriptor.tvl");
        std::size_t bytes = 0;
        dict::ListStream(FileSource(input.file.get()), [&](const dict::ListedEntry& entry) {
            bytes += dict::FormatListedEntry(entry).size();
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_List)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// Peak memory of the real program checking files that are no dictionary at
// all: megabytes of "$" (an entry every byte) and of random bytes. It must
// stay the same, well under 64 MiB, whatever the size.
void BM_CheckMemory(benchmark::State& state) {
    const bool dollars = state.range(0) == 0;
    const auto size = static_cast<std::size_t>(state.range(1)) * 1000 * 1000;
    const BenchWorkDir dir("");
    {
        std::ofstream out("input.tvl", std::ios::binary);
        std::mt19937 random(7);
        std::string block(1 << 20, '$');
        for (std::size_t written = 0; written < size; written += block.size()) {
            if (!dollars) {
                for (char& c : block) {
                    c = static_cast<char>(random());
                }
            }
            out.write(block.data(),
                      static_cast<std::streamsize>(std::min(block.size(), size - written)));
        }
    }
    long peakKiB = 0;
    for (auto _ : state) {
        // A child's peak counts the image it was forked from, so the program
        // is started from a fresh, small copy of this one (PeakOfCheck).
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict)
        // about "'" + std::string.
        std::string command = "'";
        command += std::filesystem::read_symlink("/proc/self/exe").string();
        command += "' --peak-of-check input.tvl";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        long kib = 0;
        const bool read = pipe != nullptr && std::fscanf(pipe, "%ld", &kib) == 1;
        if (pipe == nullptr || ::pclose(pipe) != 0 || !read) {
            state.SkipWithError("check did not finish normally");
            break;
        }
        peakKiB = std::max(peakKiB, kib);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.SetLabel(dollars ? "dollars" : "random");
}
BENCHMARK(BM_CheckMemory)
    ->ArgsProduct({{0, 1}, {5, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Runs `trivulya-dict check FILE` and prints its peak resident memory in KiB;
// exits non-zero if it did not end with status 0 or 1.
int PeakOfCheck(const char* file) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Its findings are not what is measured.
        const int sink = ::open("findings.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(sink, 1);
        ::execl(TRIVULYA_DICT_EXE, "trivulya-dict", "check", file, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1) {
        return 1;
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--peak-of-check") {
        return PeakOfCheck(argv[2]);
    }
    // The measure needs a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Four times the entries should take about four times as long; build
    // should take at most half as long again as check of what it built.
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"BM_Check/400000", "BM_Check/100000"},
                                    {"BM_List/400000", "BM_List/100000"},
                                    {"BM_Build/100000", "BM_CheckBuilt/100000"}});
}
