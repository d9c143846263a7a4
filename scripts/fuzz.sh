#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the dictionary reader with libFuzzer for a bounded time and fails on
# any finding. Usage: scripts/fuzz.sh [SECONDS]  (default 60, or FUZZ_SECONDS)
# Ends with status 3 (a status libFuzzer never uses) when clang with libFuzzer
# cannot build a fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/versions.sh

scripts/setup.sh fuzz
seconds=${1:-${FUZZ_SECONDS:-60}}
build=build-fuzz  # the fuzz preset's folder
compiler=clang++-$TRIVULYA_LLVM

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
cat >"$probe/probe.cpp" <<'CPP'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
CPP
if ! command -v "$compiler" >/dev/null; then
    echo "fuzz.sh: $compiler not found (package clang-$TRIVULYA_LLVM): fuzzing skipped" >&2
    exit 3
fi
if ! "$compiler" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
    cat "$probe/log" >&2
    echo "fuzz.sh: $compiler cannot link libFuzzer (package libclang-rt-$TRIVULYA_LLVM-dev): fuzzing skipped" >&2
    exit 3
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The fuzzer adds what it finds to its corpus: work on a copy, never on the
# seeds in the repository.
corpus="$build/corpus"
mkdir -p "$corpus" "$build/findings"
cp fuzz/corpus/*.tvl "$corpus/"

# A finding (crash, leak, timeout, out of memory) ends the run with a non-zero
# status and leaves the input in build-fuzz/findings. Inputs are cut to the
# length the target takes whole (kMaxInputBytes in fuzz/DictionaryFuzz.cpp).
log="$build/fuzz.log"
status=0
"$build/fuzz/dictionary_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=1024 -print_final_stats=1 -artifact_prefix="$build/findings/" "$corpus" \
    2>&1 | tee "$log" || status=$?

# What the run did, from libFuzzer's own figures: how many inputs, how fast
# (it runs on one core), and what the corpus covers at the end.
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -n 1 || true)
if [ -n "$runs" ]; then
    echo "fuzz.sh: ${runs} inputs in ${seconds} s, ${rate} a second on one core;" \
        "at the end ${coverage:-no coverage reported} (edges, features, inputs kept)"
fi
exit "$status"
