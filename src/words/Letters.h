// SPDX-License-Identifier: GPL-3.0-or-later
// The letters the on-screen keyboard has keys for, as code page 1251 bytes:
// а to я without й (and no ё or capitals). Only these can be guessed.
#pragma once

#include <array>

inline constexpr std::array<unsigned char, 31> kKeyLetters{
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
    0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// True for a byte that some key delivers.
constexpr bool IsKeyLetter(unsigned char byte) {
    return byte >= 0xE0 && byte != 0xE9;
}

// A Russian letter of code page 1251, capital or small, ё and Ё among them.
constexpr bool IsCyrillicLetter(unsigned char byte) {
    return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

// A small Russian letter of code page 1251, ё among them.
constexpr bool IsSmallCyrillicLetter(unsigned char byte) {
    return byte >= 0xE0 || byte == 0xB8;
}
