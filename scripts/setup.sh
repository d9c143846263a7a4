#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for a task.
# Usage: [TRIVULYA_INSTALL=auto|yes|no|skip] scripts/setup.sh [build|test|fuzz|shoot|bench|package]...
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
# TRIVULYA_INSTALL (the scripts that call this one pass it on) says whether
# to install what is missing:
#   auto     the default: with apt-get (as root, else through sudo) on Debian,
#            Ubuntu and their derivatives; elsewhere list what is missing and stop
#   yes      with apt-get wherever there is one
#   no       never: list what is missing and stop (status 1); go on when
#            nothing is
#   skip     check nothing, install nothing: for a system whose packages have
#            other names (configuring then says what it cannot find)
set -euo pipefail

. "$(dirname "$0")/versions.sh"
llvm=$TRIVULYA_LLVM
# make as well as ninja: a plain `cmake -S . -B build` uses Makefiles.
build=(cmake ninja-build make g++ qt6-base-dev libgl-dev fonts-dejavu-core)
fuzz=("clang-$llvm" "libclang-rt-$llvm-dev")
test=(libgtest-dev libgmock-dev libbenchmark-dev python3 "clang-format-$llvm"
      "${fuzz[@]}" desktop-file-utils appstream qt6-svg-dev shared-mime-info xdg-utils libglib2.0-bin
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

mode=${TRIVULYA_INSTALL:-auto}
case "$mode" in
auto | yes | no) ;;
skip) exit 0 ;;
*) echo "setup.sh: TRIVULYA_INSTALL must be auto, yes, no or skip, not '$mode'" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null; then
    echo "setup.sh: no dpkg here to tell which packages are installed; needed (Debian names): ${wanted[*]}" >&2
    echo "setup.sh: install their equivalents, then run again with TRIVULYA_INSTALL=skip" >&2
    exit 1
fi
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Debian, Ubuntu or a system that names either as its base.
debian_like() {
    [ -r /etc/os-release ] || return 1
    case " $(. /etc/os-release && echo "${ID:-} ${ID_LIKE:-}") " in
    *" debian "* | *" ubuntu "*) return 0 ;;
    *) return 1 ;;
    esac
}
stop() {
    echo "setup.sh: missing: ${missing[*]}" >&2
    echo "setup.sh: $1" >&2
    exit 1
}
case "$mode" in
no) stop "install them (sudo apt-get install ${missing[*]}), or run again without TRIVULYA_INSTALL=no" ;;
auto) debian_like || stop "not Debian or Ubuntu: install them (or their equivalents) yourself, or run again with TRIVULYA_INSTALL=yes to use apt-get" ;;
esac
command -v apt-get >/dev/null || stop "apt-get is not here to install them"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || stop "installing them needs root or sudo"
    as_root=(sudo)
fi

echo "Installing: ${missing[*]} (TRIVULYA_INSTALL=no lists them and stops instead)"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
