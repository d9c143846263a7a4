#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The strip the package preset installs with: also drops the sections Debian
# strips from its binaries (compiler identification and notes).
exec strip --remove-section=.comment --remove-section=.note "$@"
