// Code page 1251 in both directions and UTF-8, for the dictionary tool.
//
// The code page table is the platform's (FromCp1251); the reverse direction
// is derived from it, so the tool and the game cannot disagree about a byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dict {

// The code page 1251 byte for a Unicode character, or nullopt when the code
// page has none. U+FFFD, which stands for the unassigned byte 0x98, has none.
std::optional<unsigned char> ToCp1251(char32_t c);

// Code page 1251 bytes as UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of `c`.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the UTF-8 character at `pos` and moves `pos` past it. Malformed
// input (a stray or missing continuation byte, an overlong form, a surrogate,
// a value past U+10FFFF) gives nullopt and moves `pos` by one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// True for the bytes a letter key delivers: а to я without й.
constexpr bool IsKeyLetter(unsigned char byte) {
    return byte >= 0xE0 && byte != 0xE9;
}

}  // namespace dict
