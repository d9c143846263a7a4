#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (scripts/setup.sh; TRIVULYA_INSTALL=no only lists
# it), checks the formatting, builds with warnings as errors and runs every
# test, fuzzes the dictionary reader for a bounded time, then runs every test
# again with AddressSanitizer and UndefinedBehaviorSanitizer.
# FUZZ_SECONDS sets the fuzzing time (60 by default).
# A step that cannot run says so and why; under CI=true that is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/versions.sh

scripts/setup.sh test
jobs=$(nproc)

skipped=()
skip() {
    echo "test.sh: SKIPPED $1: $2" >&2
    skipped+=("$1 ($2)")
}

# Runs one preset's tests; a test that did not run (skipped by the test
# itself, or missing) counts as a skipped step.
run_tests() {
    local log
    log=$(mktemp)
    ctest --preset "$1" --parallel "$jobs" | tee "$log"
    if grep -q 'The following tests did not run' "$log"; then
        skip "some $1 tests" "they did not run; see the list above"
    fi
    rm -f "$log"
}

format=clang-format-$TRIVULYA_LLVM
if command -v "$format" >/dev/null; then
    git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run -Werror
    echo "test.sh: formatting checked with $format"
else
    skip "formatting check" "$format is not installed"
fi

# Every source file carries the project's licence line near its top.
unlicensed=$(git ls-files '*.cpp' '*.h' '*.h.in' '*.sh' '*.py' '*.cmake' '*CMakeLists.txt' '*.ui' \
    .ci/run packaging/trivulya.in | while read -r f; do
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"
done)
if [ -n "$unlicensed" ]; then
    echo "test.sh: these files lack the SPDX licence line:" >&2
    echo "$unlicensed" >&2
    exit 1
fi

cmake --preset dev
cmake --build --preset dev --parallel "$jobs"
run_tests dev

# The dictionary reader under libFuzzer; fuzz.sh ends with 3 when it cannot run.
status=0
scripts/fuzz.sh "${FUZZ_SECONDS:-60}" || status=$?
case $status in
0) ;;
3) skip "fuzz run" "clang-$TRIVULYA_LLVM with libFuzzer cannot build it (see above)" ;;
*) exit "$status" ;;
esac

cmake --preset sanitize
cmake --build --preset sanitize --parallel "$jobs"
run_tests sanitize

if [ ${#skipped[@]} -gt 0 ]; then
    printf 'test.sh: skipped: %s\n' "${skipped[@]}" >&2
    if [ "${CI:-}" = true ]; then
        echo "test.sh: under CI=true every step must run: failing" >&2
        exit 1
    fi
    echo "test.sh: passed, but ${#skipped[@]} step(s) did not run"
else
    echo "test.sh: every step ran and passed"
fi
