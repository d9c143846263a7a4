#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real window in mid-game under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh shoot
cmake -S . -B build -G Ninja
cmake --build build --parallel "$(nproc)" --target trivulya-shoot

out=$PWD/docs/screenshot.png
mkdir -p docs
cd data  # the bundled dictionary
xvfb-run --auto-servernum --server-args="-screen 0 640x400x24" \
    ../build/tools/trivulya-shoot "$out.tmp.png"
mv "$out.tmp.png" "$out"
echo "Wrote $out"
