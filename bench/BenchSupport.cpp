// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchSupport.h"

#include "Letters.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

// Generates a repeatable word-hint dictionary, installs it in a temporary working directory and
// runs benchmarks that can be compared in pairs. The text feeds BenchWorkDir, whose lifetime
// bounds the change of working directory, so code that opens descriptor.tvl by its bare name finds
// the generated one. RunBenchmarksWithRatios passes a recording reporter to the library and
// afterwards looks up both names of each pair in its times. The generator's seed is fixed, so
// timings from separate runs are over the same input.
std::string SyntheticDictionary(int entries) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> letter(0, 30);
    std::uniform_int_distribution<int> wordLength(4, 9);
    std::uniform_int_distribution<int> hintLength(20, 60);
    std::string bytes;
    for (int e = 0; e < entries; ++e) {
        // The entry number in base 31 starts the word, so words seldom repeat.
        std::string word;
        // Digits come out lowest first: entry 32 gives letter 1 twice. The empty() test still
        // gives entry 0 one letter.
        for (int n = e; n > 0 || word.empty(); n /= 31) {
            word += static_cast<char>(kKeyLetters[static_cast<std::size_t>(n % 31)]);
        }
        // The target is drawn anew at each test, so short words are likelier than an even 4 to 9.
        while (word.size() < static_cast<std::size_t>(wordLength(random))) {
            word += static_cast<char>(kKeyLetters[static_cast<std::size_t>(letter(random))]);
        }
        bytes += word + "-";
        const int length = hintLength(random);
        for (int n = 0; n < length; ++n) {
            const auto c = kKeyLetters[static_cast<std::size_t>(letter(random))];
            // In code page 1251 the capitals а to я lie 0x20 below the small letters. A 20-byte
            // hint has spaces at 6, 12 and 18.
            bytes += n == 0 ? static_cast<char>(c - 0x20) : n % 6 == 0 ? ' ' : static_cast<char>(c);
        }
        bytes += "$\r\n";
    }
    return bytes + "!";
}

BenchWorkDir::BenchWorkDir(const std::string& dictionary)
    : previous_(std::filesystem::current_path()),
      dir_(std::filesystem::temp_directory_path() /
           ("trivulya-bench-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    std::ofstream out(dir_ / "descriptor.tvl", std::ios::binary);
    out.write(dictionary.data(), static_cast<std::streamsize>(dictionary.size()));
    if (!out.good()) {
        throw std::runtime_error("cannot write the benchmark dictionary");
    }
}

BenchWorkDir::~BenchWorkDir() {
    // Step out first, so the process is not left in a deleted directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

namespace {

// The console output as usual, remembering each benchmark's time per
// iteration (the mean when repeated).
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Single repetitions are skipped when there are several; their mean is stored instead.
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
                // The time is in the benchmark's own unit, so both of a pair must use the same
                // one.
                times[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                times[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int RunBenchmarksWithRatios(int argc, char** argv,
                            const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [ours, floor] : pairs) {
        const auto o = reporter.times.find(ours);
        const auto f = reporter.times.find(floor);
        // A command-line filter may have left out either one.
        if (o != reporter.times.end() && f != reporter.times.end() && f->second > 0) {
            std::printf("ratio %s / %s = %.2f\n", ours.c_str(), floor.c_str(),
                        o->second / f->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
