#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for a task.
# Usage: scripts/setup.sh [build|test|fuzz|shoot|bench|package]...
#   build    the game and the dictionary tool (the default configure, and the presets)
#   test     everything scripts/test.sh runs: the tests, the benchmarks, the
#            formatting check, the fuzz run, the desktop-file checks and the
#            game on X11 (Xvfb) and on Wayland (weston, Qt's Wayland plugin), the
#            screen reader tests (D-Bus, AT-SPI, and Orca with its speech, a
#            window manager and xdotool to press its keys)
#   fuzz     scripts/fuzz.sh
#   shoot    scripts/screenshot.sh
#   bench    scripts/bench-startup.sh and the benchmarks
#   package  scripts/package.sh
set -euo pipefail

. "$(dirname "$0")/versions.sh"
llvm=$TRIVULYA_LLVM
# make as well as ninja: a plain `cmake -S . -B build` uses Makefiles.
build=(cmake ninja-build make g++ qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core)
fuzz=("clang-$llvm" "libclang-rt-$llvm-dev")
test=(libgtest-dev libgmock-dev libbenchmark-dev python3 "clang-format-$llvm"
      "${fuzz[@]}" desktop-file-utils appstream qt6-svg-dev
      xvfb xauth x11-utils weston qt6-wayland dbus at-spi2-core python3-pyatspi
      orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins
      espeak-ng xdotool openbox)
shoot=(xvfb xauth imagemagick x11-utils openbox)
bench=(xvfb xauth python3 libbenchmark-dev)
package=(dpkg-dev file)

wanted=()
for group in "${@:-build}"; do
    case "$group" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${build[@]}" "${test[@]}") ;;
    fuzz) wanted+=("${build[@]}" "${fuzz[@]}") ;;
    shoot) wanted+=("${build[@]}" "${shoot[@]}") ;;
    bench) wanted+=("${build[@]}" "${bench[@]}") ;;
    package) wanted+=("${build[@]}" "${package[@]}") ;;
    *) echo "setup.sh: unknown group '$group' (build, test, fuzz, shoot, bench or package)" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup.sh: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
