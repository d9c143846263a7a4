// SPDX-License-Identifier: GPL-3.0-or-later
// The code page 1251 table, both ways.
#include "CodePage1251.h"
#include "Graphics.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <map>
#include <ostream>
#include <string>

namespace {

// Checks the code page conversions in three ways: against hand-picked byte and character pairs,
// against each other in both directions, and against the C library's iconv. The picked pairs run
// as a parameterised suite, while several other tests loop over all 256 byte values. Byte 0x98 is
// the exception throughout: it decodes to U+FFFD, and no character encodes back to it. The tests
// share no state and can run in any order.
struct ByteCase {
    unsigned char byte;
    char16_t unicode;
    const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ByteCase.
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.what;
}

class Cp1251Byte : public testing::TestWithParam<ByteCase> {};

TEST_P(Cp1251Byte, MapsAsWindowsDoes) {
    const ByteCase& c = GetParam();
    EXPECT_EQ(static_cast<unsigned>(Cp1251ToUnicode(c.byte)), static_cast<unsigned>(c.unicode))
        << c.what;
    // The explicit length lets the 0x00 case through as one character; read as a C string it would
    // be empty.
    const char one[1] = {static_cast<char>(c.byte)};
    const QString text = FromCp1251(std::string_view(one, 1));
    // Fatal, because at(0) below needs a character to exist.
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), c.unicode) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    WellChosenBytes, Cp1251Byte,
    testing::Values(ByteCase{0x00, u'\u0000', "NUL"}, ByteCase{0x0A, u'\n', "LF"},
                    ByteCase{0x0D, u'\r', "CR"}, ByteCase{0x20, u' ', "space"},
                    ByteCase{0x41, u'A', "ASCII A"}, ByteCase{0x7F, u'\u007F', "DEL"},
                    ByteCase{0x80, u'\u0402', "Ђ, first of the upper half"},
                    ByteCase{0x88, u'\u20AC', "euro sign"},
                    ByteCase{0x98, u'\uFFFD', "unassigned: replacement character"},
                    ByteCase{0x99, u'\u2122', "trade mark"},
                    ByteCase{0xA0, u'\u00A0', "no-break space"}, ByteCase{0xA8, u'\u0401', "Ё"},
                    ByteCase{0xB8, u'\u0451', "ё"}, ByteCase{0xB9, u'\u2116', "numero sign"},
                    ByteCase{0xBF, u'\u0457', "ї"}, ByteCase{0xC0, u'\u0410', "А"},
                    ByteCase{0xDF, u'\u042F', "Я"}, ByteCase{0xE0, u'\u0430', "а"},
                    ByteCase{0xE9, u'\u0439', "й"},
                    ByteCase{0xFF, u'\u044F', "я, never an end of file"}));

TEST(Cp1251, EveryDefinedByteHasItsOwnCharacterAndComesBack) {
    std::map<char16_t, int> back;
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        const char16_t u = Cp1251ToUnicode(static_cast<unsigned char>(b));
        EXPECT_NE(static_cast<unsigned>(u), 0xFFFDu) << "byte " << b;
        // emplace refuses a key already present, so a false result means an earlier byte gave the
        // same character, and back[u] names that byte.
        EXPECT_TRUE(back.emplace(u, b).second)
            << "bytes " << back[u] << " and " << b << " both give U+" << std::hex
            << static_cast<unsigned>(u);
    }
    // 256 byte values less the skipped 0x98.
    EXPECT_EQ(back.size(), 255u);
    // The inverse of the table takes every character back to its byte.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        EXPECT_EQ(back.at(Cp1251ToUnicode(static_cast<unsigned char>(b))), b);
    }
}

TEST(Cp1251, EveryAssignedByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const auto back = UnicodeToCp1251(Cp1251ToUnicode(static_cast<unsigned char>(b)));
        if (b == 0x98) {
            EXPECT_FALSE(back) << "0x98 is unassigned";
        } else {
            EXPECT_EQ(back, static_cast<unsigned char>(b)) << "byte " << b;
        }
    }
}

TEST(Cp1251, CharactersOutsideTheCodePageHaveNoByte) {
    // Several of these would slip through a careless cast to eight bits: U+00E9 would become 0xE9,
    // which is й, and U+0100 would become 0x00. U+0098 must not map to the unassigned byte of the
    // same value.
    for (const char32_t c : {U'é', U'ѐ', U'\uFFFD', U'\u0098', U'😀', U'ß', U'ѣ', U'\u0100'}) {
        EXPECT_FALSE(UnicodeToCp1251(c)) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(UnicodeToCp1251(U'€'), 0x88);
    EXPECT_EQ(UnicodeToCp1251(U'ё'), 0xB8);
    EXPECT_EQ(UnicodeToCp1251(U'я'), 0xFF);
    // Zero is a real result here and must stay distinct from having no byte.
    EXPECT_EQ(UnicodeToCp1251(U'\0'), 0x00);
    EXPECT_EQ(UnicodeToCp1251(U'\u007F'), 0x7F);
}

TEST(Cp1251, LettersAreInAlphabeticalRuns) {
    // The last step, i = 31, pairs 0xDF with U+042F and 0xFF with U+044F. Ё and ё sit outside
    // these runs, at 0xA8 and 0xB8.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(static_cast<unsigned>(Cp1251ToUnicode(static_cast<unsigned char>(0xC0 + i))),
                  0x0410u + i);
        EXPECT_EQ(static_cast<unsigned>(Cp1251ToUnicode(static_cast<unsigned char>(0xE0 + i))),
                  0x0430u + i);
    }
}

TEST(Cp1251, WholeStringsKeepEveryByteIncludingNulAndLineBreaks) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = FromCp1251(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(text.at(b).unicode(), Cp1251ToUnicode(static_cast<unsigned char>(b)))
            << "byte " << b;
    }
    // A hex escape takes in every hex digit that follows it, so each one here is followed by a
    // backslash, a hyphen or the closing quote.
    EXPECT_EQ(FromCp1251("\xC4\xE0\xF2\xFC-\r\n\xF1\xEB\xEE\xE2\xEE"),
              QStringLiteral(u"Дать-\r\nслово"));
    EXPECT_TRUE(FromCp1251("").isEmpty());
}

// An independent account of the code page: the C library's converter, which
// also leaves 0x98 unassigned.
TEST(Cp1251, AgreesWithTheCLibrarysConverter) {
    // Naming the byte order keeps iconv from writing a byte order mark and fixes how the two
    // output bytes are joined below.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no CP1251 converter in this C library";
    for (int b = 0; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        unsigned char out[8] = {};
        // iconv advances these pointers and lowers the counts, so they are set afresh for each
        // byte.
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // With null buffers iconv returns to its initial state, so nothing carries over from the
        // previous byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (result == static_cast<size_t>(-1)) {
            EXPECT_EQ(b, 0x98) << "the C library knows no character for byte " << b;
            continue;
        }
        // Exactly one UTF-16 unit must have been written, leaving 6 of the 8 bytes.
        ASSERT_EQ(sizeof out - outLeft, 2u) << "byte " << b;
        // Low byte first: for 0xC0 the output is 0x10, 0x04, which joins to 0x0410.
        const unsigned expected = out[0] | (out[1] << 8);
        EXPECT_EQ(static_cast<unsigned>(Cp1251ToUnicode(static_cast<unsigned char>(b))), expected)
            << "byte " << b;
    }
    iconv_close(cd);
}

}  // namespace
