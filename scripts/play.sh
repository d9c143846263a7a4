#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (scripts/setup.sh; TRIVULYA_INSTALL=no only lists it),
# builds, and starts the game with the bundled dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target trivulya

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build-release/src/ui/trivulya, but there is no display to show the game on." >&2
    exit 1
fi
# The game reads descriptor.tvl from its working directory.
cd data
exec ../build-release/src/ui/trivulya
