#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first with warnings as
# errors, then the fuzz target for a bounded time, then every test again with
# AddressSanitizer and UndefinedBehaviorSanitizer. FUZZ_SECONDS sets the fuzzing
# time (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)

if command -v clang-format >/dev/null; then
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
fi

cmake -S . -B build -G Ninja -DTRIVULYA_WERROR=ON -DTRIVULYA_BUILD_TESTS=ON \
    -DTRIVULYA_BUILD_BENCH=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

# The dictionary reader under libFuzzer for a minute (skipped without clang).
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

cmake -S . -B build-sanitize -G Ninja -DTRIVULYA_WERROR=ON -DTRIVULYA_SANITIZE=ON \
    -DTRIVULYA_BUILD_TESTS=ON -DTRIVULYA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize --parallel "$jobs"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
