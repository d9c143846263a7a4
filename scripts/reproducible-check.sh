#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Debian package is reproducible: scripts/package.sh run in two
# clones of the last commit, at paths of different lengths, one under umask
# 0022 and the other under 0002, the second cloned and built only after the
# first is done (minutes apart, so every checkout and build time differs),
# must give byte-identical .deb files. On a difference it shows where with
# diffoscope when that is installed (apt-get install diffoscope-minimal).
# Only committed work is checked: the clones take HEAD.
# Usage: scripts/reproducible-check.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$top" rev-parse HEAD)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package.sh under test derives the time from the commit itself.
unset SOURCE_DATE_EPOCH

# build FOLDER UMASK: a fresh clone of HEAD in FOLDER, packaged there.
build() {
    git clone --quiet --no-hardlinks "$top" "$1"
    git -C "$1" checkout --quiet "$commit"
    echo "== building in $1 under umask $2 at $(date -u +%T)"
    (umask "$2" && cd "$1" && bash scripts/package.sh) >"$1.log" 2>&1 ||
        { tail -n 40 "$1.log"; echo "reproducible-check.sh: the build in $1 failed"; exit 1; }
    ls "$1"/trivulya_*.deb
}

first=$work/a
second="$work/a much longer path/with spaces/b"
mkdir -p "$(dirname "$second")"
build "$first" 0022
build "$second" 0002

a=$(ls "$first"/trivulya_*.deb)
b=$(ls "$second"/trivulya_*.deb)
if cmp -s "$a" "$b"; then
    echo "reproducible: $(basename "$a") is byte for byte the same from both builds ($(sha256sum <"$a" | cut -c1-16)…)"
    exit 0
fi
echo "NOT reproducible: $(basename "$a") differs between the two builds"
if command -v diffoscope >/dev/null; then
    diffoscope --text - "$a" "$b" | head -n 300 || true
else
    echo "(install diffoscope-minimal to see where)"
fi
exit 1
