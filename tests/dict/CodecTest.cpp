#include "DictCodec.h"
#include "Graphics.h"
#include "Keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Codec, EveryAssignedByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString text = FromCp1251(std::string_view(&byte, 1));
        ASSERT_EQ(text.size(), 1);
        const auto back = dict::ToCp1251(text[0].unicode());
        if (b == 0x98) {
            EXPECT_FALSE(back) << "0x98 is unassigned";
        } else {
            EXPECT_EQ(back, static_cast<unsigned char>(b)) << "byte " << b;
        }
    }
}

TEST(Codec, CharactersOutsideTheCodePageHaveNoByte) {
    for (const char32_t c : {U'é', U'ѐ', U'\uFFFD', U'😀', U'ß', U'ѣ'}) {
        EXPECT_FALSE(dict::ToCp1251(c)) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(dict::ToCp1251(U'€'), 0x88);
    EXPECT_EQ(dict::ToCp1251(U'ё'), 0xB8);
    EXPECT_EQ(dict::ToCp1251(U'я'), 0xFF);
}

TEST(Codec, KeyLettersAreExactlyTheKeyboardsCodes) {
    std::set<unsigned char> keyboard;
    for (const TKey& key : kKeys) {
        if (key.code != 0) {
            keyboard.insert(key.code);
        }
    }
    std::set<unsigned char> tool;
    for (int b = 0; b < 256; ++b) {
        if (dict::IsKeyLetter(static_cast<unsigned char>(b))) {
            tool.insert(static_cast<unsigned char>(b));
        }
    }
    EXPECT_EQ(tool, keyboard);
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
