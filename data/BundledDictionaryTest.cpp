// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the dictionary shipped with the game to what the reader and the window
// rely on: the layout the reader walks, entries that fit its buffers, words
// made only of letters that have keys and short enough for the word row, and
// hints that fit the hint line.
//
// The file is also split here straight from its bytes, so that the reader's
// quiet cutting of overlong pieces cannot hide one.
#include "Dictionary.h"
#include "Graphics.h"
#include "HintLine.h"
#include "Letters.h"

#include <QFontMetrics>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char kBundledDictionary[] = TRIVULYA_BUNDLED_DICTIONARY;

constexpr int kMinEntries = 100;
constexpr int kMaxEntries = 127;
constexpr std::size_t kMinWordLength = 3;

// Slot p of the word row spans x = 50 + 20p to 65 + 20p. Before the first miss
// the window is 239 pixels wide, and the miss column starts at x = 247: slot 8
// (ending at 225) is the last one shown whole and clear of the miss column.
constexpr std::size_t kMaxWordLength = 9;

struct RawEntry {
    std::string text;  // word "-" hint, without the "$"
    std::string word;
    std::string hint;
    bool hasWordEnd = false;
};

std::string ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries as the bytes lay them out: each runs from the start of the file
// or the separator after the previous "$" up to the next "$"; the end mark
// stops the walk.
std::vector<RawEntry> SplitRaw(const std::string& bytes) {
    std::vector<RawEntry> entries;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != kEndMark; ++i) {
        if (bytes[i] != kEntryEnd) {
            continue;
        }
        RawEntry entry;
        entry.text = bytes.substr(start, i - start);
        const std::size_t dash = entry.text.find(static_cast<char>(kWordEnd));
        entry.hasWordEnd = dash != std::string::npos;
        entry.word = entry.text.substr(0, dash);
        entry.hint = entry.hasWordEnd ? entry.text.substr(dash + 1) : std::string();
        entries.push_back(std::move(entry));
        start = i + 1 + kSeparatorLength;
    }
    return entries;
}

// Readable in a failure message.
std::string Utf8(const std::string& cp1251) {
    return FromCp1251(cp1251).toStdString();
}

// A byte that some key delivers; anything else (й, ё, capitals) could never be
// guessed.
bool HasKey(char c) {
    return IsKeyLetter(static_cast<unsigned char>(c));
}

class BundledDictionaryTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        bytes_ = ReadBytes(kBundledDictionary);
        entries_ = SplitRaw(bytes_);
    }

    void SetUp() override { ASSERT_FALSE(bytes_.empty()) << "cannot read " << kBundledDictionary; }

    static std::string bytes_;
    static std::vector<RawEntry> entries_;
};

std::string BundledDictionaryTest::bytes_;
std::vector<RawEntry> BundledDictionaryTest::entries_;

TEST_F(BundledDictionaryTest, EndsWithTheEndMarkRightAfterTheLastSeparator) {
    ASSERT_GE(bytes_.size(), 4u);
    EXPECT_EQ(bytes_.substr(bytes_.size() - 4), "$\r\n!");
    // Nothing may hold an earlier "!": the reader would stop there.
    EXPECT_EQ(bytes_.find(static_cast<char>(kEndMark)), bytes_.size() - 1);
}

TEST_F(BundledDictionaryTest, EverySeparatorIsCrLfAndThereAreNoOtherLineBreaks) {
    std::ptrdiff_t separators = 0;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (bytes_[i] == kEntryEnd) {
            ++separators;
            EXPECT_EQ(bytes_.substr(i + 1, 2), "\r\n") << "after the \"$\" at byte " << i;
        }
    }
    // The reader skips exactly two bytes after each "$", and a line break
    // inside a hint would put a second line on the label.
    EXPECT_EQ(std::count(bytes_.begin(), bytes_.end(), '\r'), separators);
    EXPECT_EQ(std::count(bytes_.begin(), bytes_.end(), '\n'), separators);
}

TEST_F(BundledDictionaryTest, TheGameCountsEveryEntryWithinRange) {
    const DictionaryFile stream = OpenDictionary(kBundledDictionary);
    ASSERT_TRUE(stream);
    const int count = CountEntries(stream.get());
    EXPECT_GE(count, kMinEntries);
    EXPECT_LE(count, kMaxEntries);
    EXPECT_EQ(count, static_cast<int>(entries_.size()));
}

TEST_F(BundledDictionaryTest, TheGameReadsEveryEntryAsWritten) {
    const DictionaryFile stream = OpenDictionary(kBundledDictionary);
    ASSERT_TRUE(stream);
    ASSERT_FALSE(entries_.empty());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const RawEntry& entry = entries_[i];
        SCOPED_TRACE("entry " + std::to_string(i + 1) + ": " + Utf8(entry.text));
        ReadEntry(stream.get(), static_cast<int>(i) + 1);
        SplitEntry();
        EXPECT_EQ(std::string(EntryText), entry.text);
        EXPECT_EQ(std::string(CurrentWord), entry.word);
        EXPECT_EQ(std::string(CurrentHint), entry.hint);
    }
}

TEST_F(BundledDictionaryTest, EntriesFitTheReaderBuffers) {
    ASSERT_FALSE(entries_.empty());
    for (const RawEntry& entry : entries_) {
        SCOPED_TRACE(Utf8(entry.text));
        EXPECT_TRUE(entry.hasWordEnd) << "no \"-\" between word and hint";
        EXPECT_LT(entry.text.size(), kEntryTextSize);
        EXPECT_LT(entry.word.size(), kWordSize);
        EXPECT_LT(entry.hint.size(), kHintSize);
    }
}

TEST_F(BundledDictionaryTest, WordsAreUniqueMadeOfKeyedLettersAndFitTheWordRow) {
    ASSERT_FALSE(entries_.empty());
    std::set<std::string> seen;
    for (const RawEntry& entry : entries_) {
        SCOPED_TRACE(Utf8(entry.word));
        EXPECT_GE(entry.word.size(), kMinWordLength);
        // One byte is one letter in code page 1251.
        EXPECT_LE(entry.word.size(), kMaxWordLength) << "slots past the 9th are hidden";
        EXPECT_TRUE(std::all_of(entry.word.begin(), entry.word.end(), HasKey))
            << "a letter without a key";
        EXPECT_TRUE(seen.insert(entry.word).second) << "appears twice";
    }
}

TEST_F(BundledDictionaryTest, HintsFitTheHintLineOnOneLine) {
    ASSERT_FALSE(entries_.empty());
    const QFontMetrics metrics(HintLineFont());
    for (const RawEntry& entry : entries_) {
        const QString hint = FromCp1251(entry.hint);
        SCOPED_TRACE(hint.toStdString());
        EXPECT_FALSE(hint.isEmpty());
        EXPECT_TRUE(std::none_of(entry.hint.begin(), entry.hint.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        })) << "a control byte in the hint";
        EXPECT_LE(metrics.horizontalAdvance(hint), kHintLineWidth);
    }
}

}  // namespace
