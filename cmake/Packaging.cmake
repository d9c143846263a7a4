# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build configured with the "package"
# preset (scripts/package.sh). Its dependencies come from the binaries
# (dpkg-shlibdeps, in dpkg-dev); the copyright file, the changelog and the
# launcher come from packaging/.

# A placeholder on the reserved example.org: whoever builds a package to give
# out sets their own, -DTRIVULYA_MAINTAINER="Name <address>".
set(TRIVULYA_MAINTAINER "Тривуля developers <trivulya@example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
# Debian's revision of the package: raise it for a new package of the same
# upstream version, and add an entry to packaging/changelog.Debian.in.
set(TRIVULYA_DEBIAN_REVISION 1)
set(TRIVULYA_DEBIAN_VERSION "${PROJECT_VERSION}-${TRIVULYA_DEBIAN_REVISION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trivulya)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TRIVULYA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-guessing game with a Russian interface")
# CPack copies the lines as they stand: keep them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
Тривуля picks a word from its dictionary and shows its hint over a row of
underlined slots, one per letter. The player guesses letters on an on-screen
keyboard of 31 Cyrillic keys: a letter in the word appears in every slot that
holds it, and every miss adds to the gallows. Ten misses lose the round, the
whole word wins it, and no entry comes twice in a run.
.
The trivulya command plays the bundled dictionary of 120 words, a bundled
theme, a player's own descriptor.tvl in the current folder, or any dictionary
or word list it is given, also from the file manager; trivulya-dict builds,
checks and lists dictionary files.]=])
# The paths recorded at configure time (the menu entry's) must be the
# package's.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE "${TRIVULYA_DEBIAN_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time, so the computed dependencies leave
# out the Wayland one; the game runs on X11 without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
