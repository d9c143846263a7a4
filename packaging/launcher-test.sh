#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher picks the game's working directory: the current
# folder when it holds a descriptor.tvl, else the bundled dictionary's folder.
# A stub game reports the folder it was started in.
# Usage: launcher-test.sh LAUNCHER BUNDLED_DIR
set -eu
launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
bundled=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

cat >"$work/stub" <<'SH'
#!/bin/sh
pwd -P >"$TRIVULYA_TEST_REPORT"
SH
chmod +x "$work/stub"

# expect NAME FOLDER EXPECTED [COMMAND]: runs COMMAND (the launcher by default)
# in FOLDER and checks the folder the game was started in.
expect() {
    name=$1 folder=$2 expected=$3 command=${4:-$launcher}
    rm -f "$work/report"
    if ! (cd "$folder" && TRIVULYA_GAME="$work/stub" TRIVULYA_TEST_REPORT="$work/report" \
        "$command"); then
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

mkdir "$work/own" "$work/empty" "$work/dir-named-like-it" "$work/path"
printf 'кот-зверь$\r\n!' >"$work/own/descriptor.tvl"
mkdir "$work/dir-named-like-it/descriptor.tvl"
# Found on PATH through a symbolic link, as a packaged command may be.
ln -s "$(readlink -f "$launcher")" "$work/path/trivulya"

expect "own dictionary in the current folder" "$work/own" "$work/own"
expect "no dictionary: the bundled one" "$work/empty" "$bundled"
expect "a folder named descriptor.tvl is no dictionary" "$work/dir-named-like-it" "$bundled"
expect "through a symbolic link on PATH" "$work/empty" "$bundled" \
    "$(PATH="$work/path:$PATH" command -v trivulya)"
[ -f "$bundled/descriptor.tvl" ] || { echo "FAIL no bundled dictionary in $bundled"; failures=$((failures + 1)); }

# The real game from a folder without a dictionary: it must find the bundled
# one and keep running (status 124 from timeout); without a dictionary, or if
# the launcher missed the program, it would end at once.
status=0
(cd "$work/empty" && timeout 3 "$launcher" >/dev/null 2>&1) || status=$?
if [ "$status" -eq 124 ]; then
    echo "ok   the real game keeps running with the bundled dictionary"
else
    echo "FAIL the real game ended with status $status instead of running"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
