// SPDX-License-Identifier: GPL-3.0-or-later
// The standard descriptors of a program started with some of them closed.
#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens later takes its number and receives what is
// meant for standard output or error. Call it first thing in main. Returns
// false when one of them could not be opened (no /dev/null).
bool ReopenClosedStandardDescriptors();
