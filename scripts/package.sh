#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package trivulya_<version>_<arch>.deb in the top folder:
# a Release build under /usr (the package preset) with Debian's hardening
# flags, then `cpack -G DEB`, which computes the dependencies with
# dpkg-shlibdeps. Install it with: sudo apt-get install ./trivulya_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
build=build-package  # the package preset's folder

# The compiler and linker flags Debian builds its own packages with
# (stack protector, fortified functions, read-only relocations, PIE).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

# A fresh folder each time: CMake reads the flags only when it first configures.
rm -rf "$build"
# TRIVULYA_MAINTAINER, when set, names the package's maintainer (Name <address>).
cmake --preset package ${TRIVULYA_MAINTAINER:+"-DTRIVULYA_MAINTAINER=$TRIVULYA_MAINTAINER"}
cmake --build --preset package --parallel "$(nproc)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/cpack"

rm -f trivulya_*.deb
cp "$build"/cpack/trivulya_*.deb .
ls -l trivulya_*.deb
