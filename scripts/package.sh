#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package trivulya_<version>_<arch>.deb in the top folder:
# a Release build under /usr (the package preset) with Debian's hardening
# flags, then `cpack -G DEB`, which computes the dependencies with
# dpkg-shlibdeps. Install it with: sudo apt-get install ./trivulya_*.deb
# The same source gives the same .deb, byte for byte, wherever and whenever
# it is built (scripts/reproducible-check.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."

# Files made during the build, the package's folders and the archive's own
# members take their modes from the umask: one umask for everyone.
umask 0022
# Every time in the package (file times in the archives, the pictures rcc
# compiles into the game) is the last commit's, unless the caller sets one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) && [ -n "$SOURCE_DATE_EPOCH" ]; then
        :
    else
        # Outside a git checkout: the date of the package's changelog entry.
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*  \([A-Z][a-z][a-z], .*\)$/\1/p' packaging/changelog.Debian.in |
            head -n 1)" +%s)
    fi
fi
export SOURCE_DATE_EPOCH

scripts/setup.sh package
build=build-package  # the package preset's folder

# The compiler and linker flags Debian builds its own packages with
# (stack protector, fortified functions, read-only relocations, PIE), and
# -ffile-prefix-map, which writes the source folder's path as "." into the
# binaries.
# dpkg-buildflags would write the map unquoted, which splits a path with a
# space in it; ours is quoted for the shell that runs each compile.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
prefix_map="'-ffile-prefix-map=${PWD//\'/\'\\\'\'}=.'"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $prefix_map"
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
