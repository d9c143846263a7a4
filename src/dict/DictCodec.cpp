#include "DictCodec.h"

#include "Graphics.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace dict {

namespace {

// (Unicode, byte) pairs sorted by Unicode, from the platform's table.
std::vector<std::pair<char32_t, unsigned char>> MakeReverseTable() {
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) {
        all[static_cast<std::size_t>(b)] = static_cast<char>(b);
    }
    const QString unicode = FromCp1251(all);
    std::vector<std::pair<char32_t, unsigned char>> table;
    // One UTF-16 unit per byte: the code page lies inside the BMP.
    for (qsizetype b = 0; b < unicode.size() && b < 256; ++b) {
        const char32_t c = unicode[b].unicode();
        if (c != 0xFFFD) {
            table.emplace_back(c, static_cast<unsigned char>(b));
        }
    }
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace

std::optional<unsigned char> ToCp1251(char32_t c) {
    static const auto kTable = MakeReverseTable();
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), c,
                                     [](const auto& entry, char32_t v) { return entry.first < v; });
    if (it == kTable.end() || it->first != c) {
        return std::nullopt;
    }
    return it->second;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    return FromCp1251(bytes).toStdString();
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return c;
}

}  // namespace dict
