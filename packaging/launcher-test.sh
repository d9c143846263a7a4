#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher picks the game's working directory: the current
# folder when it holds a descriptor.tvl the game can read, else the bundled
# dictionary's folder. A stub game reports the folder it was started in.
# It answers --help and --version itself, and needs nothing on PATH.
# The project is installed for it into a prefix with a space in its name,
# inside the test's own temporary folder.
# Usage: launcher-test.sh CMAKE BUILD_DIR CONFIG BINDIR DATADIR
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

prefix="$work/stage prefix"
"$1" --install "$2" --prefix "$prefix" --config "$3" >"$work/install.log" ||
    { cat "$work/install.log"; echo "FAIL the staged install"; exit 1; }
launcher=$prefix/$4/trivulya
bundled=$(readlink -f "$prefix/$5/trivulya")
# Qt makes a runtime folder in /tmp when it has none.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/runtime}"

cat >"$work/stub" <<'SH'
#!/bin/sh
pwd -P >"$TRIVULYA_TEST_REPORT"
SH
chmod +x "$work/stub"

# expect NAME FOLDER EXPECTED [COMMAND [SEARCH_PATH]]: runs COMMAND (the
# launcher by default) in FOLDER, with PATH set to SEARCH_PATH if given, and
# checks the folder the game was started in.
expect() {
    name=$1 folder=$2 expected=$3 command=${4:-$launcher} search=${5:-$PATH}
    rm -f "$work/report"
    if ! (cd "$folder" && PATH=$search TRIVULYA_GAME="$work/stub" \
        TRIVULYA_TEST_REPORT="$work/report" "$command"); then
        echo "FAIL $name: the launcher failed"
        failures=$((failures + 1))
        return
    fi
    got=$(cat "$work/report" 2>/dev/null || echo "(the game was not started)")
    if [ "$got" = "$(readlink -f "$expected")" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: started in $got, expected $expected"
        failures=$((failures + 1))
    fi
}

mkdir "$work/own" "$work/empty" "$work/dir-named-like-it" "$work/path" "$work/fifo" \
    "$work/dangling" "$work/unreadable" "$work/nothing"
printf 'кот-зверь$\r\n!' >"$work/own/descriptor.tvl"
mkdir "$work/dir-named-like-it/descriptor.tvl"
mkfifo "$work/fifo/descriptor.tvl"
ln -s nowhere.tvl "$work/dangling/descriptor.tvl"
printf 'кот-зверь$\r\n!' >"$work/unreadable/descriptor.tvl"
chmod 000 "$work/unreadable/descriptor.tvl"
# Found on PATH through a symbolic link, as a packaged command may be.
ln -s "$(readlink -f "$launcher")" "$work/path/trivulya"

expect "own dictionary in the current folder" "$work/own" "$work/own"
expect "no dictionary: the bundled one" "$work/empty" "$bundled"
expect "a folder named descriptor.tvl is no dictionary" "$work/dir-named-like-it" "$bundled"
expect "a FIFO named descriptor.tvl is no dictionary" "$work/fifo" "$bundled"
expect "a dangling link named descriptor.tvl is no dictionary" "$work/dangling" "$bundled"
# root reads any file, and so would the game.
if [ "$(id -u)" -eq 0 ]; then
    expect "a file of mode 000, read by root" "$work/unreadable" "$work/unreadable"
else
    expect "a file the user cannot read is no dictionary" "$work/unreadable" "$bundled"
fi
expect "through a symbolic link on PATH" "$work/empty" "$bundled" \
    "$(PATH="$work/path:$PATH" command -v trivulya)"
expect "nothing on PATH" "$work/own" "$work/own" "$launcher" "$work/nothing"
expect "nothing on PATH, no dictionary" "$work/empty" "$bundled" "$launcher" "$work/nothing"

# answers NAME EXPECTED_LINE ARGUMENT: the launcher answers by itself, with
# status 0, a first line as given, and no game started.
answers() {
    rm -f "$work/report"
    status=0
    out=$(cd "$work/own" && PATH=$work/nothing TRIVULYA_GAME="$work/stub" \
        TRIVULYA_TEST_REPORT="$work/report" "$launcher" "$3") || status=$?
    first=$(printf '%s\n' "$out" | head -n 1)
    if [ "$status" -ne 0 ] || [ "$first" != "$2" ] || [ -e "$work/report" ]; then
        echo "FAIL $1: status $status, first line '$first', game started: $([ -e "$work/report" ] && echo yes || echo no)"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}
answers "--help" "Использование: trivulya [--help | --version]" --help
answers "-h" "Использование: trivulya [--help | --version]" -h
answers "--version" "trivulya $TRIVULYA_TEST_VERSION" --version
[ -f "$bundled/descriptor.tvl" ] || { echo "FAIL no bundled dictionary in $bundled"; failures=$((failures + 1)); }

# The real game from a folder without a dictionary: it must find the bundled
# one and keep running (status 124 from timeout); without a dictionary, or if
# the launcher missed the program, it would end at once.
status=0
(cd "$work/empty" && timeout 3 "$launcher" >"$work/game.log" 2>&1) || status=$?
if [ "$status" -eq 124 ]; then
    echo "ok   the real game keeps running with the bundled dictionary"
else
    echo "FAIL the real game ended with status $status instead of running"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
