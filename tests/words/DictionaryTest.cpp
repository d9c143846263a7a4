// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dictionary.h"
#include "DictionaryBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Feeds small byte layouts to the dictionary reader and compares counts, words and hints with
// literal results, then checks which files may be opened at all. The reader's results are in
// shared buffers: ReadEntry fills EntryText and EntryTextLength, and SplitEntry makes CurrentWord
// and CurrentHint from them, so it has to follow the read it belongs to. The next read overwrites
// the entry, which is why each one is checked before moving on. The opening tests use real files
// under the dictionary's relative name.
struct Entry {
    std::string word;
    std::string hint;
};

// One layout and what the reader makes of it. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct ReaderCase {
    const char* name;
    std::string bytes;
    int count;
    std::vector<Entry> entries;  // entry 1, 2, ... as the game reads them
};

// GoogleTest finds this by argument type and prints the case's name instead of dumping the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// One byte per letter, as in Windows-1251. This letter is 0xFF, which in a signed char equals the
// usual EOF of -1, so a reader that narrows too early would end the file here.
const std::string kYa = "\xFF";            // я
const std::string kYama = "\xFF\xEC\xE0";  // яма
const std::string kKot = "\xEA\xEE\xF2";   // кот
const std::string kDom = "\xE4\xEE\xEC";   // дом

class ReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, CountsReadsAndSplitsEveryEntry) {
    const ReaderCase& c = GetParam();
    const DictionaryFile stream = StreamOf(c.bytes);
    EXPECT_EQ(CountEntries(stream.get()), c.count);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        // Entries are numbered from 1. Counting has already moved the stream, so this also shows
        // that ReadEntry finds its entry from any position.
        ReadEntry(stream.get(), static_cast<int>(i) + 1);
        SplitEntry();
        EXPECT_EQ(std::string(CurrentWord), c.entries[i].word) << "entry " << i + 1;
        EXPECT_EQ(std::string(CurrentHint), c.entries[i].hint) << "entry " << i + 1;
    }
}

// The count is the number of "$" before the first "!" or the end of the file, so "pet!$" counts 0.
// Two bytes after a "$" are skipped whatever they are: in "$\n" followed by E4 EE EC, the line
// feed and E4 go, and the word starts at EE. Cuts come in two stages, the entry to 99 bytes and
// then its parts: 150 letters without a hyphen become 99, then a word of 19.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReaderTest,
    testing::Values(
        ReaderCase{"EndMarkFirst", "!" + kKot + "-pet$\r\n", 0, {}},
        ReaderCase{"EmptyFileEndsLikeEndMark", "", 0, {}},
        ReaderCase{"TwoEntriesWithCrLf",
                   kKot + "-pet$\r\n" + kDom + "-home$\r\n!",
                   2,
                   {{kKot, "pet"}, {kDom, "home"}}},
        ReaderCase{"EndMarkRightAfterLastEntry", kKot + "-pet$!", 1, {{kKot, "pet"}}},
        ReaderCase{"NoEndMarkCountsToEndOfFile",
                   kKot + "-pet$\r\n" + kDom + "-home$",
                   2,
                   {{kKot, "pet"}, {kDom, "home"}}},
        ReaderCase{
            "EndMarkInsideHintStopsCount", kKot + "-pet!$\r\n" + kDom + "-home$\r\n!", 0, {}},
        ReaderCase{
            "EndMarkInSecondHint", kKot + "-pet$\r\n" + kDom + "-ho!me$\r\n!", 1, {{kKot, "pet"}}},
        ReaderCase{"LeadingLineBreakStaysInFirstWord",
                   "\r\n" + kKot + "-pet$\r\n!",
                   1,
                   {{"\r\n" + kKot, "pet"}}},
        ReaderCase{"SingleLfEatsNextFirstLetter",
                   kKot + "-pet$\n" + kDom + "-home$\n" + kYama + "-pit$\n!",
                   3,
                   {{kKot, "pet"}, {kDom.substr(1), "home"}, {kYama.substr(1), "pit"}}},
        ReaderCase{"SplitAtFirstHyphen", kKot + "-a-b-c$\r\n!", 1, {{kKot, "a-b-c"}}},
        ReaderCase{"HintKeepsLineBreak",
                   kKot + "-line one\r\nline two$\r\n!",
                   1,
                   {{kKot, "line one\r\nline two"}}},
        ReaderCase{"LeadingHyphenGivesEmptyWord", "-hint$\r\n!", 1, {{"", "hint"}}},
        ReaderCase{"LetterYaIsNotEndOfFile",
                   kYa + kYama + kYa + "-" + kYa + "$\r\n" + kKot + "-pet$\r\n!",
                   2,
                   {{kYa + kYama + kYa, kYa}, {kKot, "pet"}}},
        ReaderCase{"NoHyphenIsAllWord", kKot + "$\r\n!", 1, {{kKot, ""}}},
        ReaderCase{"LongWordCutTo19",
                   Repeat('\xE0', 25) + "-hint$\r\n!",
                   1,
                   {{Repeat('\xE0', 19), "hint"}}},
        ReaderCase{"LongHintCutTo79",
                   kKot + "-" + Repeat('h', 90) + "$\r\n!",
                   1,
                   {{kKot, Repeat('h', 79)}}},
        ReaderCase{"LongEntryCutTo99",
                   kKot + "-" + Repeat('h', 200) + "$\r\n" + kDom + "-home$\r\n!",
                   2,
                   // 99 bytes of entry: 3 of word, the hyphen, 95 of hint,
                   // then cut again to the hint's 79.
                   {{kKot, Repeat('h', 79)}, {kDom, "home"}}},
        // The word is the bytes before the first "-"; as a string it ends at
        // the NUL, while the hint still starts after the "-".
        ReaderCase{"NulInWordKeepsTheHint",
                   std::string("\xEA\xEE\0\xF2-hint$\r\n", 12) + kDom + "-home$\r\n!",
                   2,
                   {{"\xEA\xEE", "hint"}, {kDom, "home"}}},
        ReaderCase{
            "NulInHintEndsItThere", kKot + std::string("-hi\0nt$\r\n!", 10), 1, {{kKot, "hi"}}},
        ReaderCase{"LongWordWithoutHyphen",
                   Repeat('\xE0', 150) + "$\r\n!",
                   1,
                   {{Repeat('\xE0', 19), ""}}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(ReadEntryTest, EntryTextHoldsWholeEntryWithoutDollar) {
    const DictionaryFile stream = StreamOf(kKot + "-pet$\r\n" + kDom + "-home-x$\r\n!");
    ReadEntry(stream.get(), 2);
    EXPECT_EQ(std::string(EntryText), kDom + "-home-x");
}

TEST(ReadEntryTest, EntryTextLengthCountsNulBytes) {
    // Seven bytes with two NULs; without the length the string would stop after the second byte.
    const std::string entry("\xEA\xEE\0\xF2-\0x", 7);
    const DictionaryFile stream = StreamOf(entry + "$\r\n!");
    ReadEntry(stream.get(), 1);
    EXPECT_EQ(std::string(EntryText, EntryTextLength), entry);
    SplitEntry();
    // The four bytes are compared by length because the word has a NUL inside; its own terminator
    // follows them.
    EXPECT_EQ(std::string(CurrentWord, 4), entry.substr(0, 4));
    EXPECT_EQ(CurrentWord[4], '\0');
}

TEST(ReadEntryTest, EntryTextCutAt99Bytes) {
    const DictionaryFile stream = StreamOf(Repeat('a', 300) + "$\r\n!");
    ReadEntry(stream.get(), 1);
    // One byte of the buffer is kept for the terminating NUL.
    EXPECT_EQ(std::string(EntryText), Repeat('a', kEntryTextSize - 1));
}

TEST(ReadEntryTest, EntryBeyondEndOfFileIsEmpty) {
    // Each file ends before a second entry in its own way: nothing at all, an end mark, right
    // after the "$", or halfway through the separator.
    for (const std::string& bytes :
         {std::string(""), kKot + "-pet$\r\n!", kKot + "-pet$", kKot + "-pet$\r"}) {
        const DictionaryFile stream = StreamOf(bytes);
        // Old text in the buffer shows that ReadEntry empties it even when it finds no entry.
        std::snprintf(EntryText, kEntryTextSize, "stale");
        ReadEntry(stream.get(), 2);
        EXPECT_STREQ(EntryText, "");
        ReadEntry(stream.get(), 0);
        EXPECT_STREQ(EntryText, "");
    }
}

TEST(ReadEntryTest, EntryEndsAtEndOfFileOrEndMark) {
    // None of these has a "$" before its end, so CountEntries would give 0, yet ReadEntry still
    // returns the text of entry 1.
    for (const std::string& bytes : {kKot + "-pet", kKot + "-pet!", kKot + "-pet!$"}) {
        const DictionaryFile stream = StreamOf(bytes);
        ReadEntry(stream.get(), 1);
        EXPECT_EQ(std::string(EntryText), kKot + "-pet");
    }
}

TEST(CountEntriesTest, LeavesPositionAfterEndMark) {
    const DictionaryFile stream = StreamOf(kKot + "-pet$\r\n!tail");
    EXPECT_EQ(CountEntries(stream.get()), 1);
    // The "!" is byte 10, so the next read must give byte 11, however far ahead the reader took
    // its block.
    EXPECT_EQ(std::fgetc(stream.get()), 't');
}

// OpenDictionary looks the file up by its relative name in the working directory.
class OpenDictionaryTest : public testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so a dictionary made by one test is not there
    // for the next.
    const TempFolder folder_{TempFolder::Enter::Yes};
};

TEST_F(OpenDictionaryTest, MissingFileFailsToOpen) {
    EXPECT_FALSE(OpenDictionary());
}

TEST_F(OpenDictionaryTest, ReadsBytesUnchanged) {
    // A text-mode stream on some systems turns CR LF into LF and ends at 0x1A; these bytes come
    // back whole only from a binary one.
    const std::string bytes = kYama + "-\xFF\r\n\x1A$\r\n!";
    WriteBytes(kDictionaryFileName, bytes);
    const DictionaryFile stream = OpenDictionary();
    ASSERT_TRUE(stream);
    EXPECT_EQ(CountEntries(stream.get()), 1);
    ReadEntry(stream.get(), 1);
    SplitEntry();
    EXPECT_EQ(std::string(CurrentWord), kYama);
    EXPECT_EQ(std::string(CurrentHint), "\xFF\r\n\x1A");
}

// Only a regular file is a dictionary: anything else could block the open or
// never reach an end, so it fails to open at once, as a missing file does.
TEST_F(OpenDictionaryTest, OnlyRegularFilesOpen) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing. A failed ASSERT inside one
        // leaves only the lambda, not the test.
        void (*make)();
        int failure;
    };
    const Case cases[] = {
        {"FIFO with no writer", [] { ASSERT_EQ(::mkfifo(kDictionaryFileName, 0600), 0); },
         kNotRegularFile},
        {"link to /dev/zero",
         [] { std::filesystem::create_symlink("/dev/zero", kDictionaryFileName); },
         kNotRegularFile},
        {"folder", [] { std::filesystem::create_directory(kDictionaryFileName); }, kNotRegularFile},
        {"dangling link",
         [] { std::filesystem::create_symlink("nowhere.tvl", kDictionaryFileName); }, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_FALSE(OpenDictionary());
        int failure = 0;
        // OpenDictionary shows only that the open failed; this call also gives the reason, either
        // kNotRegularFile or an errno value.
        EXPECT_EQ(OpenRegularFile(kDictionaryFileName, &failure), nullptr);
        EXPECT_EQ(failure, c.failure);
        // The next case makes its file under the same name, so it must be free again. For a link
        // this removes the link, not its target.
        std::filesystem::remove(kDictionaryFileName);
    }
}

TEST_F(OpenDictionaryTest, LinkToRegularFileOpens) {
    WriteBytes("real.tvl", "-$\r\n!");
    // The link is judged by what it points to, so this one passes where the link to /dev/zero
    // fails.
    std::filesystem::create_symlink("real.tvl", kDictionaryFileName);
    const DictionaryFile stream = OpenDictionary();
    ASSERT_TRUE(stream);
    EXPECT_EQ(CountEntries(stream.get()), 1);
}

}  // namespace
