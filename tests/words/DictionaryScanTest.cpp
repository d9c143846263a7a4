// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pass scan against the reader: any bytes, the same entries.
#include "Dictionary.h"
#include "DictionaryBytes.h"
#include "DictionaryScan.h"
#include "ReaderAgreement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Runs the one-pass scan and the stream reader over the same bytes and expects them to find the
// same entries. ExpectAgreement puts the bytes in a stream, hands both forms to ScanDisagreement
// and wants an empty text back. A mismatch prints the bytes and does not stop the test, so the
// loops go on to later files. Hand-written layouts and generated files take this path, while the
// last test holds the scan's offsets to literal numbers.
void ExpectAgreement(const std::string& bytes) {
    const DictionaryFile stream = StreamOf(bytes);
    EXPECT_EQ(ScanDisagreement(stream.get(), bytes), "") << testing::PrintToString(bytes);
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Layouts where a second reader could most easily go its own way.
TEST(DictionaryScan, AgreesWithTheReaderOnTrickyLayouts) {
    const std::string kot = "\xEA\xEE\xF2";
    // A string with a NUL inside needs its explicit length, since a plain literal would end there.
    // The entry of 19 + 1 + 79 bytes is exactly 99 and fits whole; 20 + 1 + 80 exceeds the word,
    // hint and entry limits at once.
    const std::vector<std::string> layouts = {
        "",
        "!",
        "$",
        "$$$$",
        "$!",
        "!$\r\n",
        kot + "-pet$\r\n!",
        kot + "-pet$!",
        kot + "-pet$",
        kot + "-pet$\r",
        kot + "-pet$\n" + kot + "-x$\n" + kot + "-y$\n!",  // LF eats a letter
        kot + "-pet$$\r\n" + kot + "-x$\r\n!",             // entries overlap
        kot + "-pet$\r$" + kot + "-x$\r\n!",               // "$" skipped unread
        kot + "-pet$!!" + kot + "-x$\r\n!",                // "!" skipped unread
        kot + "-pet$\r\n" + kot + "-ho!me$\r\n!",
        "\r\n" + kot + "-pet$\r\n!",
        "-$\r\n--$\r\n---$\r\n!",
        kot + "$\r\n!",
        std::string("\xEA\xEE\0\xF2-hint$\r\n!", 12),
        std::string("\0-\0$\r\n\0\0$\r\n!", 12),
        kot + "-\xFF\xFF\xFF$\r\n\xFF-\xFF$\r\n!",
        Repeat('\xE0', 19) + "-" + Repeat('h', 79) + "$\r\n!",
        Repeat('\xE0', 20) + "-" + Repeat('h', 80) + "$\r\n!",
        Repeat('\xE0', 98) + "-x$\r\n!",  // the hyphen is the 99th byte
        Repeat('\xE0', 99) + "-x$\r\n!",  // the hyphen is cut off
        kot + "-" + Repeat('h', 300) + "$\r\n" + kot + "-x$\r\n!",
        Repeat('a', 150) + "$\r\n!",
        kot + "-a-b-c$\r\n!",
    };
    for (const std::string& bytes : layouts) {
        ExpectAgreement(bytes);
    }
}

// Random bytes drawn mostly from the layout's own bytes, and generated
// dictionaries whose pieces straddle the buffer limits.
TEST(DictionaryScan, AgreesWithTheReaderOnGeneratedFiles) {
    std::mt19937 random(20261222);
    // The length of 10 keeps the NUL and the bytes after it. The literal is in two pieces because
    // an "a" right after \xE0 would be read as one more hex digit.
    const std::string alphabet = std::string(
        "$!-\r\n\0\xFF\xE0"
        "a ",
        10);
    for (int i = 0; i < 1500; ++i) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 300)(random), '\0');
        for (char& c : bytes) {
            c = random() % 8 == 0 ? static_cast<char>(random())
                                  : alphabet[random() % alphabet.size()];
        }
        ExpectAgreement(bytes);
    }
    // Words of up to 24 bytes and hints of up to 109 fall on both sides of the 19, 79 and 99 byte
    // limits.
    for (int i = 0; i < 300; ++i) {
        std::string bytes;
        const int entries = std::uniform_int_distribution<int>(0, 12)(random);
        for (int k = 0; k < entries; ++k) {
            bytes += Repeat('\xE0', random() % 25) + "-" + Repeat('h', random() % 110);
            bytes += random() % 10 == 0 ? "$\n" : "$\r\n";
        }
        bytes += random() % 5 == 0 ? "" : "!";
        ExpectAgreement(bytes);
    }
}

TEST(DictionaryScan, GivesWhereEachEntryLies) {
    // The first "$" is at 4 + 120 = 124, and two separator bytes after it put entry 2 at 127. The
    // "$" in the tail is not listed, as it lies past the end mark.
    const std::string bytes = "\xEA\xEE\xF2-" + Repeat('h', 120) + "$\r\n-x$\r\n!tail$";
    const DictionaryScan scan = ScanDictionary(bytes);
    ASSERT_EQ(scan.entries.size(), 2u);
    EXPECT_EQ(scan.entries[0].start, 0u);
    EXPECT_EQ(scan.entries[0].rawLength, 124u);
    EXPECT_EQ(scan.entries[0].text.size(), kMaxEntryBytes);
    EXPECT_EQ(scan.entries[1].start, 127u);
    EXPECT_EQ(scan.entries[1].rawLength, 2u);
    EXPECT_EQ(scan.entryEnds, (std::vector<std::size_t>{124, 129}));
    EXPECT_EQ(scan.endMark, 132u);
}

}  // namespace
