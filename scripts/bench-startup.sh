#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to exit and peak resident memory of Тривуля next to a bare Qt
# Widgets window of the same size, run alternately, first on the offscreen
# platform, then under one Xvfb server. Prints the medians and their ratios.
# Usage: scripts/bench-startup.sh [RUNS] [BUILD_DIR]   (default 30, build-bench,
# the bench preset's folder)
# Тривуля starts in an empty folder: without a dictionary it shows its window
# and ends at once.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench

runs=${1:-${STARTUP_RUNS:-30}}
build=${2:-build-bench}
bare="$build/bench/bare-window"
game="$build/src/ui/trivulya"
for program in "$bare" "$game"; do
    [ -x "$program" ] || { echo "bench-startup.sh: $program not built" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "bench-startup.sh: xvfb-run not found (package xvfb)" >&2; exit 1; }

empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

# One child at a time: wall time from fork to reaped exit, and the child's own
# peak resident set (ru_maxrss of wait4, in KiB).
measure() {
    python3 - "$runs" "$1" "$(realpath "$bare")" "$(realpath "$game")" "$empty" <<'PY'
import os, statistics, subprocess, sys, time

runs, platform, bare, game, empty = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
results = {"bare window": ([], []), "trivulya": ([], [])}

def run(name, program):
    start = time.perf_counter()
    child = subprocess.Popen([program], cwd=empty, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{name} exited with {child.returncode}")
    results[name][0].append(elapsed * 1000)
    results[name][1].append(usage.ru_maxrss)

run("bare window", bare)  # warm the caches once, not counted
run("trivulya", game)
for values in results.values():
    values[0].clear(); values[1].clear()
for _ in range(runs):
    run("bare window", bare)
    run("trivulya", game)

print(f"{platform}: {runs} runs each, alternating")
medians = {}
for name, (times, rss) in results.items():
    medians[name] = (statistics.median(times), statistics.median(rss))
    print(f"  {name:12} median {medians[name][0]:7.1f} ms   peak RSS {medians[name][1] / 1024:6.1f} MiB")
t = medians["trivulya"][0] / medians["bare window"][0]
m = medians["trivulya"][1] / medians["bare window"][1]
print(f"  ratio        time {t:.2f}   memory {m:.2f}")
PY
}

QT_QPA_PLATFORM=offscreen measure offscreen
# xvfb-run sets DISPLAY for the whole loop: one server for every run.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f measure); runs=$runs bare=$bare game=$game empty=$empty measure xcb-on-Xvfb"
