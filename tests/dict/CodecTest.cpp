// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCodec.h"
#include "Letters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The 31 keys of the keyboard, а to я without й, written out here rather than
// taken from any table the code uses.
TEST(Codec, KeyLettersAreTheKeyboardsLetters) {
    const std::set<unsigned char> expected = {
        0xE0 /*а*/, 0xE1 /*б*/, 0xE2 /*в*/, 0xE3 /*г*/, 0xE4 /*д*/, 0xE5 /*е*/, 0xE6 /*ж*/,
        0xE7 /*з*/, 0xE8 /*и*/, 0xEA /*к*/, 0xEB /*л*/, 0xEC /*м*/, 0xED /*н*/, 0xEE /*о*/,
        0xEF /*п*/, 0xF0 /*р*/, 0xF1 /*с*/, 0xF2 /*т*/, 0xF3 /*у*/, 0xF4 /*ф*/, 0xF5 /*х*/,
        0xF6 /*ц*/, 0xF7 /*ч*/, 0xF8 /*ш*/, 0xF9 /*щ*/, 0xFA /*ъ*/, 0xFB /*ы*/, 0xFC /*ь*/,
        0xFD /*э*/, 0xFE /*ю*/, 0xFF /*я*/};
    std::set<unsigned char> keyed;
    for (int b = 0; b < 256; ++b) {
        if (IsKeyLetter(static_cast<unsigned char>(b))) {
            keyed.insert(static_cast<unsigned char>(b));
        }
    }
    EXPECT_EQ(keyed, expected);
    EXPECT_EQ(std::set<unsigned char>(kKeyLetters.begin(), kKeyLetters.end()), expected);
}

TEST(Codec, Cp1251BytesBecomeUtf8) {
    EXPECT_EQ(dict::Cp1251ToUtf8("\xEA\xEE\xF2 \xB8\xA8\x88\xFF\r\n"), "кот ёЁ€я\r\n");
    EXPECT_EQ(dict::Cp1251ToUtf8(std::string("\x98\0", 2)), std::string("\uFFFD\0", 4));
}

TEST(Codec, DecodesUtf8StrictlyOneCharacterAtATime) {
    struct Case {
        std::string bytes;
        bool valid;
        char32_t c;
    };
    for (const Case& c :
         {Case{"a", true, U'a'}, Case{"я", true, U'я'}, Case{"€", true, U'€'},
          Case{"😀", true, U'😀'}, Case{"\x80", false, 0}, Case{"\xD1", false, 0},  // cut short
          Case{"\xD1\x41", false, 0},                                             // no continuation
          Case{"\xC0\xAF", false, 0},                                             // overlong
          Case{"\xE0\x80\xAF", false, 0},                                         // overlong
          Case{"\xED\xA0\x80", false, 0},                                         // surrogate
          Case{"\xF4\x90\x80\x80", false, 0},                                     // past U+10FFFF
          Case{"\xFF", false, 0}}) {
        std::size_t pos = 0;
        const auto decoded = dict::DecodeUtf8(c.bytes, pos);
        EXPECT_EQ(decoded.has_value(), c.valid) << testing::PrintToString(c.bytes);
        if (c.valid) {
            EXPECT_EQ(decoded, c.c);
            EXPECT_EQ(pos, c.bytes.size());
        } else {
            EXPECT_EQ(pos, 1u);
        }
    }
}

// The table is a shortcut, never a different answer.
TEST(Codec, TableLookupAgreesWithTheCodePage) {
    for (char32_t c = 0; c < 0x3000; ++c) {
        EXPECT_EQ(dict::ToCp1251(c), UnicodeToCp1251(c)) << static_cast<unsigned>(c);
    }
}

TEST(Codec, EncodesWhatItDecodes) {
    for (const char32_t c :
         {U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        dict::AppendUtf8(bytes, c);
        std::size_t pos = 0;
        EXPECT_EQ(dict::DecodeUtf8(bytes, pos), c) << static_cast<unsigned>(c);
        EXPECT_EQ(pos, bytes.size());
    }
}

}  // namespace
