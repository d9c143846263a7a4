#!/usr/bin/env bash
# Installs the Debian packages that are missing for a task: build, test or shoot.
# Usage: scripts/setup.sh [build|test|shoot|bench]...
set -euo pipefail

build=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core)
test=(libgtest-dev libgmock-dev libbenchmark-dev python3)
shoot=(xvfb xauth imagemagick x11-utils openbox)
bench=(xvfb xauth python3 libbenchmark-dev)

wanted=()
for group in "${@:-build}"; do
    case "$group" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${build[@]}" "${test[@]}") ;;
    shoot) wanted+=("${build[@]}" "${shoot[@]}") ;;
    bench) wanted+=("${build[@]}" "${bench[@]}") ;;
    *) echo "setup.sh: unknown group '$group' (build, test, shoot or bench)" >&2; exit 2 ;;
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
