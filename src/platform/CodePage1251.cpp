// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Code page 1251 as Windows defines it. The lower half is ASCII (control
// bytes included, so CR and LF pass unchanged); 0xC0-0xFF are А-я in order.
// 0x98 is the one byte the code page leaves unassigned. Windows' own
// conversion (its best-fit table) passes it through as U+0098, a C1 control
// that no font draws; here it becomes U+FFFD, the replacement character, so
// that a stray 0x98 shows as what it is. Eight bytes a row, as code page
// charts show them.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 0x88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 0x98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // 0xA0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // 0xA8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // 0xB0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // 0xB8
    u'\u0410', u'\u0411', u'\u0412', u'\u0413', u'\u0414', u'\u0415', u'\u0416', u'\u0417',  // 0xC0
    u'\u0418', u'\u0419', u'\u041A', u'\u041B', u'\u041C', u'\u041D', u'\u041E', u'\u041F',  // 0xC8
    u'\u0420', u'\u0421', u'\u0422', u'\u0423', u'\u0424', u'\u0425', u'\u0426', u'\u0427',  // 0xD0
    u'\u0428', u'\u0429', u'\u042A', u'\u042B', u'\u042C', u'\u042D', u'\u042E', u'\u042F',  // 0xD8
    u'\u0430', u'\u0431', u'\u0432', u'\u0433', u'\u0434', u'\u0435', u'\u0436', u'\u0437',  // 0xE0
    u'\u0438', u'\u0439', u'\u043A', u'\u043B', u'\u043C', u'\u043D', u'\u043E', u'\u043F',  // 0xE8
    u'\u0440', u'\u0441', u'\u0442', u'\u0443', u'\u0444', u'\u0445', u'\u0446', u'\u0447',  // 0xF0
    u'\u0448', u'\u0449', u'\u044A', u'\u044B', u'\u044C', u'\u044D', u'\u044E', u'\u044F',  // 0xF8
};
// clang-format on

constexpr std::array<char16_t, 256> MakeCp1251Table() {
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 128; ++i) {
        table[i] = static_cast<char16_t>(i);
    }
    for (int i = 0; i < 128; ++i) {
        table[128 + i] = kUpperHalf[i];
    }
    return table;
}

constexpr std::array<char16_t, 256> kCp1251 = MakeCp1251Table();

static_assert(kCp1251[0xC0] == u'\u0410' && kCp1251[0xFF] == u'\u044F');
static_assert(kCp1251[0xA8] == u'\u0401' && kCp1251[0xB8] == u'\u0451');

// The upper half again, as (character, byte) sorted by character, for the
// way back. 0x98 has no character of its own, so it is left out.
using ReversePair = std::pair<char16_t, unsigned char>;
constexpr std::array<ReversePair, 127> MakeReverseTable() {
    std::array<ReversePair, 127> table{};
    std::size_t n = 0;
    for (int b = 0x80; b < 0x100; ++b) {
        if (b != 0x98) {
            table[n++] = {kCp1251[b], static_cast<unsigned char>(b)};
        }
    }
    std::sort(table.begin(), table.end());
    return table;
}

constexpr std::array<ReversePair, 127> kReverse = MakeReverseTable();

}  // namespace

char16_t Cp1251ToUnicode(unsigned char byte) {
    return kCp1251[byte];
}

std::optional<unsigned char> UnicodeToCp1251(char32_t c) {
    if (c < 0x80) {
        return static_cast<unsigned char>(c);
    }
    const auto it =
        std::lower_bound(kReverse.begin(), kReverse.end(), c,
                         [](const ReversePair& entry, char32_t v) { return entry.first < v; });
    if (it == kReverse.end() || it->first != c) {
        return std::nullopt;
    }
    return it->second;
}
