#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on a real X server (Xvfb), in a folder without a dictionary: the
# display check lets it start, so it shows its window, closes it and ends
# with status 0 and no word about a missing display.
# Usage: with-display.sh x11 xvfb-start-test.sh GAME
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt makes a runtime folder in /tmp when it has none.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/runtime}"
status=0
# No session bus either: libdbus leaks when it looks for one in vain, which
# LeakSanitizer would report as the game's.
(cd "$work" && env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$1" 2>"$work/errors") || status=$?
if [ "$status" -ne 0 ] || grep -q 'не удалось открыть окно игры' "$work/errors"; then
    echo "FAIL: status $status"
    cat "$work/errors"
    exit 1
fi
echo "ok   the game starts and ends on Xvfb"
