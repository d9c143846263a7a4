// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 1251 (Windows Cyrillic) and Unicode, both ways, without Qt: the
// game turns bytes into text for the screen, the dictionary tool turns text
// into bytes for the file, and both go through this one table.
#pragma once

#include <optional>

// The Unicode character of one code page 1251 byte, exactly as Windows maps
// the code page. The lower half is ASCII (control bytes included); the one
// unassigned byte, 0x98, becomes U+FFFD.
char16_t Cp1251ToUnicode(unsigned char byte);

// The code page 1251 byte of a character, or nullopt when the code page has
// none. U+FFFD, which only stands in for 0x98, has none.
std::optional<unsigned char> UnicodeToCp1251(char32_t c);
