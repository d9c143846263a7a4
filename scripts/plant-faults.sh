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
# builds take the time), except for the faults that only those tests can
# catch, which name them. Not part of scripts/test.sh: run it by hand after a
# change to the code the faults live in, and keep the list in step with it.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
root=${FAULT_ROOT:-$tree/build-faults}
jobs=${JOBS:-$(nproc)}

names=()
files=()
finds=()
replaces=()
extras=()
# fault NAME FILE TEXT-TO-FIND REPLACEMENT [TESTS]: TEXT must occur exactly
# once in FILE. TESTS, a CTest regular expression, names tests of the skipped
# kind that this fault's copy runs as well (the only ones that can catch it).
fault() {
    names+=("$1")
    files+=("$2")
    finds+=("$3")
    replaces+=("$4")
    extras+=("${5:-}")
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

# --- The dictionary checker and the tool ---------------------------------------
fault checker-width-boundary src/dict/DictCheck.cpp \
    'if (size.width > kHintLineWidth) {' \
    'if (size.width >= kHintLineWidth) {'
# The height's ">" against ">=" is no fault to plant: in the window's font a
# hint is 13 pixels a line, never the hint line's 33, so both judge alike.
# Its boundary moves with the height instead (three lines, 39 pixels, fit).
fault hint-line-height-33 src/platform/HintLine.h \
    'inline constexpr int kHintLineHeight = 33;' \
    'inline constexpr int kHintLineHeight = 39;'
fault check-status-warnings-only src/dict/main.cpp \
    'return Finish(totals.errors == 0 ? kGood : kProblems);' \
    'return Finish(totals.errors + totals.warnings == 0 ? kGood : kProblems);'
fault list-lone-cr-escape src/dict/DictList.cpp \
    "c != '\\n' && !lineBreak" \
    "c != '\\n' && c != '\\r'"
fault list-lone-lf-escape src/dict/DictList.cpp \
    'lineBreak ? "\\n" : "\\x0A";' \
    'lineBreak ? "\\n" : "\\n";'
fault interrupted-build-keeps-temporary src/dict/DictFiles.cpp \
    '        ::unlink(gTemporary);' \
    '        ;'
fault utf8-head-cut-ignored src/dict/DictCheck.cpp \
    'return multiByte && cut && tail.size() < 4 && UnfinishedUtf8(tail);' \
    'return multiByte && tail.size() < 4 && UnfinishedUtf8(tail);'
fault utf8-head-cut-single-bytes src/dict/DictCheck.cpp \
    'return multiByte && cut && tail.size() < 4 && UnfinishedUtf8(tail);' \
    'return cut && tail.size() < 4 && UnfinishedUtf8(tail);'
fault binary-past-end-mark src/dict/DictCheck.cpp \
    'if (LooksBinary(read) ||' \
    'if (LooksBinary(head) ||'
fault utf8-dictionary-half-the-lines src/dict/DictCheck.cpp \
    'return entries > 0 && entries >= others && entries > listLines;' \
    'return entries > 0 && entries > others && entries > listLines;'
fault hint-cut-counted-in-buffer src/dict/DictCheck.cpp \
    'hyphen == std::string_view::npos ? 0 : entry.rawLength - entry.pieces.hintStart;' \
    'hyphen == std::string_view::npos ? 0 : raw.size() - entry.pieces.hintStart;'
fault list-line-spaced-hyphen src/dict/DictCheck.cpp \
    "(line[split] == '\\t' || (split > 0 && line[split - 1] == ' '));" \
    "(line[split] == '\\t' || split > 0);"
fault end-mark-in-later-entry src/dict/DictCheck.cpp \
    'file.endMark > file.tailAt && file.afterEndMark > 0;' \
    'file.endMark < file.tailAt && file.afterEndMark > 0;'
fault miss-notice-few-times src/ui/Accessibility.cpp \
    'const bool few = units >= 2 && units <= 4' \
    'const bool few = units >= 2 && units <= 5'
fault verdict-severity src/dict/DictVerdict.cpp \
    'Verdict{Finding::TooManyEntries, Severity::Warning,' \
    'Verdict{Finding::TooManyEntries, Severity::Error,'

# --- The entry reader -----------------------------------------------------------
fault reader-limit-16-mib src/words/Dictionary.h \
    'kMaxDictionaryBytes = std::size_t{16} << 20;' \
    'kMaxDictionaryBytes = (std::size_t{16} << 20) + 1;'
fault reader-ff-ends-block src/words/EntryWalker.cpp \
    '    length_ = static_cast<std::size_t>(n);' \
    "    length_ = static_cast<std::size_t>(std::find(block_.data(), block_.data() + n, '\\xFF') - block_.data());"
fault reader-end-mark src/words/Dictionary.h \
    "inline constexpr int kEndMark = '!';" \
    "inline constexpr int kEndMark = '|';"
fault reader-separator-length src/words/Dictionary.h \
    'inline constexpr int kSeparatorLength = 2;' \
    'inline constexpr int kSeparatorLength = 1;'

# --- Picks ------------------------------------------------------------------------
fault used-set-asks-neighbour src/words/EntryChoice.cpp \
    'return UsedNumbers.count(k) != 0;' \
    'return UsedNumbers.count(k - 1) != 0;'
fault pick-left-out-of-set src/words/EntryChoice.cpp \
    '    AddUsedNumber(k);' \
    '    (void)k;'

# --- Display, accessibility, the screen reader test and the launcher ----------
fault display-failure-status src/ui/Display.cpp \
    'std::_Exit(EXIT_FAILURE);' \
    'std::_Exit(EXIT_SUCCESS);'
fault display-held-not-replayed src/ui/Display.cpp \
    '        PassOn(message);' \
    '        (void)message;'
fault press-past-modal-box src/ui/Accessibility.cpp \
    'return modal != nullptr && modal != window;' \
    'return false;'
# The screen reader test runs window cases by name, without a bus, on an X
# server of its own: that test runs for this fault too.
fault screen-reader-case-renamed tests/ui/WindowTest.cpp \
    'TEST_F(WindowTest, WonRoundByClicks) {' \
    'TEST_F(WindowTest, WonRoundByClicksAgain) {' \
    '^game_without_accessibility_bus$'
fault launcher-game-ends-at-3-s packaging/trivulya.in \
    'wait "$game_pid" || status=$?' \
    'sleep 3; kill "$game_pid" 2>/dev/null || :; wait "$game_pid" || status=$?' \
    '^launcher_starts_game$'
fault launcher-wrong-folder packaging/trivulya.in \
    '(cd "$folder" && exec "$game") &' \
    '(exec "$game") &'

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
    local extra=${2:+${extras[$2]}}
    if (cd "$dir/build" && ctest --parallel "$jobs" --timeout 120 \
        --label-exclude display >"$dir/test.log" 2>&1) &&
        { [ -z "$extra" ] || (cd "$dir/build" && ctest --timeout 300 \
            --tests-regex "$extra" >>"$dir/test.log" 2>&1); }; then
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
