#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of Тривуля to its first painted frame, with the bundled dictionary,
# next to two floors built with Qt alone: a bare window that paints only its
# background, and the game's form (labels, button, key panel, one image of the
# board's size) written in plain Qt Widgets. The three run in turn, first on
# the offscreen platform, then under one Xvfb server; the script prints the
# medians of time and peak resident memory and the game's ratios to each floor.
# Usage: scripts/bench-startup.sh [RUNS] [BUILD_DIR]   (default 30, build-bench,
# the bench preset's folder)
# Each program has bench/FirstFrame.cpp preloaded: it reports the first frame
# and ends the process there, so time and memory are those of getting there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench

runs=${1:-${STARTUP_RUNS:-30}}
build=${2:-build-bench}
bare="$build/bench/bare-window"
plain="$build/bench/plain-form"
game="$build/src/ui/trivulya"
probe="$build/bench/first-frame.so"
for program in "$bare" "$plain" "$game"; do
    [ -x "$program" ] || { echo "bench-startup.sh: $program not built" >&2; exit 1; }
done
[ -f "$probe" ] || { echo "bench-startup.sh: $probe not built" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "bench-startup.sh: xvfb-run not found (package xvfb)" >&2; exit 1; }

# The game reads descriptor.tvl from its working directory: a folder of its
# own with the bundled dictionary, where the floors run too.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp data/descriptor.tvl "$folder/"

# One child at a time: the time from just before it is started to the first
# frame it reports (one monotonic clock for both), and the child's own peak
# resident set (ru_maxrss of wait4, in KiB).
measure() {
    python3 - "$runs" "$1" "$folder" "$(realpath "$probe")" \
        "$(realpath "$bare")" "$(realpath "$plain")" "$(realpath "$game")" <<'PY'
import os, statistics, subprocess, sys, time

runs, platform, folder, probe = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
programs = {"bare window": sys.argv[5], "plain form": sys.argv[6], "trivulya": sys.argv[7]}
results = {name: ([], []) for name in programs}
env = dict(os.environ, LD_PRELOAD=probe)

def run(name, program):
    start = time.monotonic_ns()
    child = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    output = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    frame = [line for line in output.splitlines() if line.startswith("first frame ")]
    if child.returncode != 0 or not frame:
        sys.exit(f"{name} ended with {child.returncode} without a first frame")
    results[name][0].append((int(frame[0].split()[2]) - start) / 1e6)
    results[name][1].append(usage.ru_maxrss)

for name, program in programs.items():  # warm the caches once, not counted
    run(name, program)
for values in results.values():
    values[0].clear(); values[1].clear()
for _ in range(runs):
    for name, program in programs.items():
        run(name, program)

print(f"{platform}: {runs} runs each, in turn, to the first painted frame")
medians = {}
for name, (times, rss) in results.items():
    medians[name] = (statistics.median(times), statistics.median(rss))
    print(f"  {name:12} median {medians[name][0]:7.1f} ms   peak RSS {medians[name][1] / 1024:6.1f} MiB")
game = medians["trivulya"]
for floor in ("bare window", "plain form"):
    print(f"  trivulya / {floor:12} time {game[0] / medians[floor][0]:.2f}   "
          f"memory {game[1] / medians[floor][1]:.2f}")
PY
}

QT_QPA_PLATFORM=offscreen measure offscreen
# xvfb-run sets DISPLAY for the whole loop: one server for every run.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f measure); runs=$runs folder=$folder probe=$probe bare=$bare plain=$plain game=$game measure xcb-on-Xvfb"
