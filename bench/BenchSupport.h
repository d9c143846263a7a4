// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the benchmarks: a dictionary file of real size in a temporary
// working directory, and a main that prints our time over the floor's.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// `entries` entries in code page 1251 as someone would write them, laid out
// as the game's dictionary is ("word-hint$\r\n" each, then "!"): words,
// seldom repeated, of 4 to 9 keyed letters and hints of 20 to 60 bytes in words with a
// capital first, like the bundled ones. The tool's check finds little in it
// but too many entries and the odd hint too wide.
std::string SyntheticDictionary(int entries);

// Makes a fresh temporary directory the working directory, with
// descriptor.tvl in it, for its lifetime.
class BenchWorkDir {
  public:
    explicit BenchWorkDir(const std::string& dictionary);
    ~BenchWorkDir();
    BenchWorkDir(const BenchWorkDir&) = delete;
    BenchWorkDir& operator=(const BenchWorkDir&) = delete;

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Runs the benchmarks, then prints a line "ours / floor = ratio" for each
// pair (ours, floor) of benchmark names that both ran.
int RunBenchmarksWithRatios(int argc, char** argv,
                            const std::vector<std::pair<std::string, std::string>>& pairs);
