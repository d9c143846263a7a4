// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCodec.h"

#include <array>

namespace dict {

// Converts text between UTF-8, single code points and code page 1251 bytes. Towards UTF-8, a byte
// is mapped to a code point and AppendUtf8 writes its one to four bytes. The other way, DecodeUtf8
// takes one code point from a position the caller holds, and ToCp1251 can turn it into a byte.
// Failures come back as an empty optional, and decoding still advances then, so a loop over
// malformed text comes to its end.
std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Two bytes fit a Cyrillic letter; the euro sign takes three, and then the string may grow
    // past this reserve.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::optional<unsigned char> ToCp1251(char32_t c) {
    constexpr char32_t kTableEnd = 0x460;  // past the Cyrillic block's common part
    // Filled on the first call; the language lets one thread do it while others wait.
    static const auto table = [] {
        std::array<std::optional<unsigned char>, kTableEnd> codes{};
        for (char32_t u = 0; u < kTableEnd; ++u) {
            codes[u] = UnicodeToCp1251(u);
        }
        return codes;
    }();
    return c < kTableEnd ? table[c] : UnicodeToCp1251(c);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: U+0430 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x30 = 0xB0.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// `pos` must be below `text.size()`: the lead byte is read before any length check.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;  // smallest value this length may encode
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (text.size() - pos < length) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Example of an overlong form: C1 81 decodes to 0x41, which is below 0x80, so it is refused.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return c;
}

}  // namespace dict
