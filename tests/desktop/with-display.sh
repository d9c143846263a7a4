#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against a display server of its own, then stops the server.
#
#   with-display.sh x11 COMMAND...      Xvfb; DISPLAY and QT_QPA_PLATFORM=xcb set
#   with-display.sh wayland COMMAND...  weston's headless backend, in a runtime
#                                       folder of its own; WAYLAND_DISPLAY and
#                                       QT_QPA_PLATFORM=wayland set
#
# The server keeps its files in a temporary folder (TRIVULYA_DISPLAY_DIR); the
# Wayland one logs its protocol traffic to $TRIVULYA_DISPLAY_DIR/weston.log.
# Exits with the command's status, 77 when the server program is missing (a
# skipped test to CTest), 1 when it does not start.
set -euo pipefail
kind=${1:?usage: with-display.sh x11|wayland COMMAND...}
shift

work=$(mktemp -d)
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>>"$work/discarded" || true
        wait "$server" 2>>"$work/discarded" || true
    fi
    rm -rf "$work"
}
trap stop EXIT
export TRIVULYA_DISPLAY_DIR=$work

# Waits up to ten seconds for a file the server makes once it listens.
await() {
    for _ in $(seq 100); do
        [ -s "$1" ] || [ -S "$1" ] && return 0
        kill -0 "$server" 2>>"$work/discarded" || break
        sleep 0.1
    done
    echo "with-display.sh: the $kind server did not start:" >&2
    cat "$work"/*.log >&2 2>>"$work/discarded" || true
    exit 1
}

case "$kind" in
x11)
    command -v Xvfb >>"$work/discarded" || { echo "with-display.sh: Xvfb is not installed" >&2; exit 77; }
    # Only the abstract socket and no lock file: nothing written outside $work.
    # No reset when the last client leaves: a client that connects while the
    # server resets (the accessibility bus launcher leaves just before the
    # game comes, say) is refused, and under load that window is wide.
    Xvfb -displayfd 3 -nolisten tcp -nolisten unix -nolock -noreset -screen 0 1024x768x24 \
        3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    await "$work/display"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    ;;
wayland)
    command -v weston >>"$work/discarded" || { echo "with-display.sh: weston is not installed" >&2; exit 77; }
    # Weston 10 names its backends by their modules, later ones by short names.
    backend=headless
    if weston --help 2>&1 | grep -q 'headless-backend\.so'; then
        backend=headless-backend.so
    fi
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # --debug turns on the screenshot protocol; the proto scope logs each
    # request, the window's app_id among them.
    weston --backend="$backend" --use-pixman --socket=trivulya-test --no-config --idle-time=0 \
        --debug --logger-scopes=log,proto --log="$work/weston.log" >"$work/weston-output.log" 2>&1 &
    server=$!
    await "$XDG_RUNTIME_DIR/trivulya-test"
    export WAYLAND_DISPLAY=trivulya-test QT_QPA_PLATFORM=wayland
    unset DISPLAY
    ;;
*)
    echo "with-display.sh: unknown display '$kind' (x11 or wayland)" >&2
    exit 2
    ;;
esac

status=0
"$@" || status=$?
exit "$status"
