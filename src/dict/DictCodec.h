// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 for the dictionary tool, and code page 1251 bytes as UTF-8. The code
// page table itself is the one the game uses (CodePage1251.h), so the tool
// and the game cannot disagree about a byte.
#pragma once

#include "CodePage1251.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dict {

// Code page 1251 bytes as UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

// UnicodeToCp1251, with the common characters (ASCII and Cyrillic) looked up
// in a table made once: a build converts every character of its text.
std::optional<unsigned char> ToCp1251(char32_t c);

// Appends the UTF-8 form of `c`.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the UTF-8 character at `pos` and moves `pos` past it. Malformed
// input (a stray or missing continuation byte, an overlong form, a surrogate,
// a value past U+10FFFF) gives nullopt and moves `pos` by one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace dict
