#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fault trial: plants each one-line fault of the list below in a scratch
# copy of the tree, builds it, runs the suite on it and reports which faults
# the suite misses. Exits 1 when any is missed, 2 when the list no longer fits
# the code (a text to find is gone or found twice) or a planted copy does not
# build, 3 when the unplanted copy already fails.
#
#   bash scripts/plant-faults.sh [NAME...]   # only the faults whose names contain NAME
#
# Each fault keeps its own copy and build folder under build-faults/ (JOBS
# sets the parallel jobs, FAULT_ROOT the folder), so a second run rebuilds
# only what changed since the first. The suite is the CTest suite without the
# tests that start display servers or a screen reader (it takes seconds; the
# builds take the time). Not part of scripts/test.sh: run it by hand after a
# change to the code the faults live in, and keep the list in step with it.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
root=${FAULT_ROOT:-$tree/build-faults}
jobs=${JOBS:-$(nproc)}
# Tests that need an X server, Wayland or an accessibility bus of their own.
skip_tests='^(desktop_|screen_reader_|game_without_accessibility_bus|game_starts_under_xvfb)'

names=()
files=()
finds=()
replaces=()
# fault NAME FILE TEXT-TO-FIND REPLACEMENT: TEXT must occur exactly once in FILE.
fault() {
    names+=("$1")
    files+=("$2")
    finds+=("$3")
    replaces+=("$4")
}

# --- Design values written as constants in the code ---------------------------
fault narrow-window-239 src/board/Board.h \
    'inline constexpr int kNarrowWindowWidth = 239;' \
    'inline constexpr int kNarrowWindowWidth = 244;'
fault window-height-257 src/board/Board.h \
    'inline constexpr int kBoardHeight = 257;' \
    'inline constexpr int kBoardHeight = 247;'
fault hint-line-237 src/platform/HintLine.h \
    'inline constexpr int kHintLineWidth = 237;' \
    'inline constexpr int kHintLineWidth = 247;'
fault button-blank-five-spaces src/board/Board.h \
    'kMissBlankButton[] = "     ";' \
    'kMissBlankButton[] = "      ";'
fault wide-window-417 src/board/Board.h \
    'inline constexpr int kWideWindowWidth = 417;' \
    'inline constexpr int kWideWindowWidth = 416;'
fault slot-pitch-20 src/board/Board.h \
    'inline constexpr int kSlotPitch = 20;' \
    'inline constexpr int kSlotPitch = 21;'
fault miss-row-pitch-24 src/board/Board.cpp \
    'constexpr int kMissPitch = 24;' \
    'constexpr int kMissPitch = 25;'
fault text-size-15 src/board/Board.cpp \
    'constexpr int kTextSize = 15;' \
    'constexpr int kTextSize = 14;'
fault ten-misses src/round/Round.h \
    'inline constexpr int kMaxMisses = 10;' \
    'inline constexpr int kMaxMisses = 9;'
fault won-message src/round/Round.h \
    'kWonMessage[] = "Проздравляем-с";' \
    'kWonMessage[] = "Поздравляем-с";'
fault key-pitch-24 src/ui/Keyboard.h \
    'inline constexpr int kKeyPitch = 24;' \
    'inline constexpr int kKeyPitch = 25;'

# --- Boundaries ---------------------------------------------------------------
fault figure-stage-boundary src/board/Board.cpp \
    'if (stage < e.stage)' \
    'if (stage <= e.stage)'
fault empty-word-boundary src/round/Round.cpp \
    'for (std::size_t p = 0; p <= length; ++p) {' \
    'for (std::size_t p = 0; p < length; ++p) {'
fault key-letter-boundary src/words/Letters.h \
    'return byte >= 0xE0 && byte != 0xE9;' \
    'return byte > 0xE0 && byte != 0xE9;'

# --- Drawing ------------------------------------------------------------------
fault rope-colour src/board/Board.cpp \
    '{4, clWhite, 3,' \
    '{4, clYellow, 3,'
fault erase-pen-wider src/board/Board.cpp \
    'c.Pen.Width = e.width;' \
    'c.Pen.Width = e.width + (erase ? 2 : 0);'
fault erase-keeps-fills src/board/Board.cpp \
    'c.Brush.Color = erase ? clBtnFace : e.brush;' \
    'c.Brush.Color = e.brush;'
fault underline-width src/board/Board.cpp \
    'c.Pen.Width = 2;' \
    'c.Pen.Width = 3;'

# --- Rounds -------------------------------------------------------------------
fault automatic-path-blank src/round/Round.cpp \
    'BlankMissColumn(path == RoundPath::Button ? kMissBlankButton : kMissBlankAutomatic);' \
    'BlankMissColumn(kMissBlankButton);'
fault next-word-not-split src/round/Round.cpp \
    '    SplitEntry();' \
    '    if (path == RoundPath::Button) SplitEntry();'
fault panel-stays-locked src/round/Round.cpp \
    'Window->EnableKeyPanel();' \
    ';'

# --- Keys ---------------------------------------------------------------------
fault key-codes-swapped src/words/Letters.h \
    '0xFC, 0xFD, 0xFE, 0xFF,' \
    '0xFC, 0xFE, 0xFD, 0xFF,'
fault key-names-swapped src/ui/Keyboard.h \
    '{"SpeedButton31", "Э"}, {"SpeedButton29", "Ю"}' \
    '{"SpeedButton29", "Э"}, {"SpeedButton31", "Ю"}'

# --- Entry choice and its clock -----------------------------------------------
fault shrunk-file-counts-all src/words/EntryChoice.cpp \
    '[n](int k) { return k >= 1 && k <= n; }' \
    '[](int k) { return k >= 1; }'
fault used-never-found src/words/EntryChoice.cpp \
    'return UsedNumbers.count(k) != 0;' \
    'return false;'
fault seed-clock-ignored src/words/EntryChoice.cpp \
    'return SeedClock ? SeedClock() : std::time(nullptr);' \
    'return std::time(nullptr);'
fault walk-on-after-new-count src/words/EntryChoice.cpp \
    'second == WalkSeed && n == WalkCount &&' \
    'second == WalkSeed &&'
fault walk-on-after-new-second src/words/EntryChoice.cpp \
    'second == WalkSeed && n == WalkCount &&' \
    'n == WalkCount &&'
fault calendar-clock-stopped src/words/EntryChoice.cpp \
    'return SeedClock ? SeedClock() : std::time(nullptr);' \
    'return SeedClock ? SeedClock() : std::time_t{1};'
fault shortened-list-unseen src/words/EntryChoice.cpp \
    'if (UsedEntries->size() < Mirrored) {' \
    'if (false) {'

# ------------------------------------------------------------------------------

# Copies the tracked files (as they are in the working tree) to $1, writing
# only what differs, so that unchanged files keep their times, and removes
# what the tree no longer has; with a fault
# index $2, plants that fault in its file. Ends with 2 when its text is not
# found exactly once.
sync_copy() {
    python3 - "$tree" "$1" "${2:-}" "${files[@]}" -- "${finds[@]}" -- "${replaces[@]}" <<'EOF'
import os, shutil, subprocess, sys

tree, dest, index = sys.argv[1], sys.argv[2], sys.argv[3]
rest = sys.argv[4:]
first = rest.index("--")
second = rest.index("--", first + 1)
files, finds, replaces = rest[:first], rest[first + 1:second], rest[second + 1:]
listed = subprocess.run(["git", "-C", tree, "ls-files", "-z"], check=True,
                        capture_output=True).stdout.decode().split("\0")
planted = None
if index:
    i = int(index)
    planted = (files[i], finds[i], replaces[i])
for name in filter(None, listed):
    source = os.path.join(tree, name)
    if not os.path.isfile(source) or os.path.islink(source):
        continue
    with open(source, "rb") as f:
        data = f.read()
    if planted and name == planted[0]:
        text = data.decode()
        count = text.count(planted[1])
        if count != 1:
            sys.exit(f"plant-faults.sh: {name}: the text to find occurs {count} times, "
                     f"not once: {planted[1]!r}")
        data = text.replace(planted[1], planted[2]).encode()
    target = os.path.join(dest, name)
    try:
        with open(target, "rb") as f:
            same = f.read() == data
    except FileNotFoundError:
        same = False
    if same:
        continue
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(data)
    shutil.copymode(source, target)
# Files the tree no longer has go from the copy too.
kept = set(filter(None, listed))
for folder, _, names in os.walk(dest):
    for name in names:
        path = os.path.join(folder, name)
        if os.path.relpath(path, dest) not in kept:
            os.remove(path)
if planted and not os.path.isfile(os.path.join(tree, planted[0])):
    sys.exit(f"plant-faults.sh: {planted[0]}: no such file")
EOF
}

# The faults chosen on the command line, all of them without one.
chosen=()
for i in "${!names[@]}"; do
    if [ $# -eq 0 ]; then
        chosen+=("$i")
        continue
    fi
    for pattern in "$@"; do
        if [[ ${names[$i]} == *"$pattern"* ]]; then
            chosen+=("$i")
            break
        fi
    done
done
if [ ${#chosen[@]} -eq 0 ]; then
    echo "plant-faults.sh: no fault's name contains: $*" >&2
    exit 2
fi

# Every text to find is checked before anything is built.
broken=0
for i in "${!names[@]}"; do
    count=$(python3 -c 'import sys; print(open(sys.argv[1]).read().count(sys.argv[2]))' \
        "${files[$i]}" "${finds[$i]}" 2>/dev/null || echo missing)
    if [ "$count" != 1 ]; then
        echo "plant-faults.sh: fault ${names[$i]}: ${files[$i]} holds its text $count times," \
            "not once: ${finds[$i]}" >&2
        broken=1
    fi
done
if [ $broken -ne 0 ]; then
    echo "plant-faults.sh: the list no longer fits the code; bring it up to date" >&2
    exit 2
fi

mkdir -p "$root"
started=$(date +%s)

# Builds copy $1 (fault index $2, or none) and runs the suite on it; prints
# "caught, N failing: the first three", "missed" or "no-build", with the logs
# in the copy's folder.
trial() {
    local dir=$root/$1
    if ! sync_copy "$dir/src" "${2:-}" >&2; then
        echo no-build
        return
    fi
    if [ ! -f "$dir/build/CMakeCache.txt" ]; then
        cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DBUILD_TESTING=ON -DTRIVULYA_WERROR=OFF \
            >"$dir/configure.log" 2>&1 || {
            echo no-build
            return
        }
    fi
    if ! cmake --build "$dir/build" --parallel "$jobs" >"$dir/build.log" 2>&1; then
        echo no-build
        return
    fi
    if (cd "$dir/build" && ctest --parallel "$jobs" --timeout 120 \
        --exclude-regex "$skip_tests" >"$dir/test.log" 2>&1); then
        echo missed
    else
        local failed count
        failed=$(sed -En 's/^[[:space:]]*[0-9]+ - ([^ ]*).* \([^)]*\)$/\1/p' "$dir/test.log")
        count=$(printf '%s\n' "$failed" | grep -c . || true)
        echo "caught, $count failing: $(printf '%s\n' "$failed" | head -n 3 | paste -sd ' ')"
    fi
}

echo "plant-faults.sh: the unplanted tree first"
clean=$(trial clean)
if [ "$clean" != missed ]; then
    echo "plant-faults.sh: the unplanted tree does not pass ($clean); see $root/clean/" >&2
    exit 3
fi

missed=()
unbuilt=()
for i in "${chosen[@]}"; do
    name=${names[$i]}
    fault_started=$(date +%s)
    result=$(trial "$name" "$i")
    seconds=$(($(date +%s) - fault_started))
    case $result in
    missed)
        missed+=("$name")
        printf '%-28s MISSED (%s s)\n' "$name" "$seconds"
        ;;
    no-build)
        unbuilt+=("$name")
        printf '%-28s DOES NOT BUILD: see %s (%s s)\n' "$name" "$root/$name/build.log" "$seconds"
        ;;
    *)
        printf '%-28s %s (%s s)\n' "$name" "$result" "$seconds"

        ;;
    esac
done

echo "plant-faults.sh: ${#chosen[@]} faults in $(($(date +%s) - started)) s;" \
    "${#missed[@]} missed, ${#unbuilt[@]} not built"
if [ ${#unbuilt[@]} -ne 0 ]; then
    exit 2
fi
if [ ${#missed[@]} -ne 0 ]; then
    echo "plant-faults.sh: the suite misses: ${missed[*]}" >&2
    exit 1
fi
