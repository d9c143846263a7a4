#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes docs/screenshot.png: the real window in mid-game under Xvfb.
#
#   scripts/screenshot.sh [BOX.png]
#
# With BOX.png it also photographs the window with a result's message box
# open over it (not kept in docs/; for checking where the box stands).
set -euo pipefail
cd "$(dirname "$0")/.."
box=""
if [ $# -gt 0 ]; then
    box=$(realpath -m "$1")
fi

scripts/setup.sh shoot
cmake --preset shoot
cmake --build --preset shoot --parallel "$(nproc)" --target trivulya-shoot

out=$PWD/docs/screenshot.png
mkdir -p docs
cd data  # the bundled dictionary
# A window manager draws the title bar. Openbox would draw minimise and
# maximise buttons even for a window that allows neither, so its title shows
# only the buttons the game's window asks for: icon, title, close.
rc=$(mktemp --suffix=.xml)
trap 'rm -f "$rc"' EXIT
cat >"$rc" <<'XML'
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><titleLayout>NLC</titleLayout></theme>
</openbox_config>
XML
xvfb-run --auto-servernum --server-args="-screen 0 640x400x24" bash -c '
    openbox --config-file "$1" 2>/dev/null & sleep 1
    ../build-shoot/tools/trivulya-shoot "$2" ${3:+"$3"}' shoot "$rc" "$out.tmp.png" "$box"
mv "$out.tmp.png" "$out"
echo "Wrote $out"
if [ -n "$box" ]; then
    echo "Wrote $box"
fi
