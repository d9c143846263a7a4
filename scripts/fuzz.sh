#!/usr/bin/env bash
# Fuzzes the dictionary reader with libFuzzer for a bounded time and fails on
# any finding. Usage: scripts/fuzz.sh [SECONDS]  (default 60, or FUZZ_SECONDS)
# Skips, with status 0, when clang with libFuzzer is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-60}}
build=build-fuzz

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
cat >"$probe/probe.cpp" <<'CPP'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
CPP
if ! command -v clang++ >/dev/null ||
    ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "clang with libFuzzer not found: fuzzing skipped"
    exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTRIVULYA_BUILD_FUZZ=ON \
    -DTRIVULYA_BUILD_TESTS=OFF -DTRIVULYA_BUILD_BENCH=OFF -DTRIVULYA_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target dictionary_fuzz

# The fuzzer adds what it finds to its corpus: work on a copy, never on the
# seeds in the repository.
corpus="$build/corpus"
mkdir -p "$corpus" "$build/findings"
cp fuzz/corpus/*.tvl "$corpus/"

# A finding (crash, leak, timeout, out of memory) ends the run with a non-zero
# status and leaves the input in build-fuzz/findings.
"$build/fuzz/dictionary_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/findings/" "$corpus"
