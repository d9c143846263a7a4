# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts. One LLVM major version for formatting and fuzzing, so
# that formatting does not change with the distribution: 14 is in Debian 12 and
# in Ubuntu 24.04. The fuzz preset in CMakePresets.json names it too.
TRIVULYA_LLVM=14
