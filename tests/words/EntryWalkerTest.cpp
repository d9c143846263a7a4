// SPDX-License-Identifier: GPL-3.0-or-later
// The entry walker against the plain one-pass scan: every entry, where it
// lies and what it skipped, from bytes that come a few at a time.
#include "DictionaryScan.h"
#include "EntryWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace {

// The walker reads in blocks of whatever size the source gives, and must see
// the file exactly as the scan does, separators and overlapping entries
// included: random files of the bytes that matter, a few bytes at a time.
TEST(EntryWalker, GivesEveryEntryAsTheScan) {
    std::mt19937 random(16);
    const std::string alphabet = std::string("ab-$$!\r\n\0 \xFF", 11);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 60);
    std::uniform_int_distribution<std::size_t> chunk(1, 7);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (std::size_t n = length(random); n > 0; --n) {
            bytes += alphabet[pick(random)];
        }
        const std::string shown = testing::PrintToString(bytes);
        const DictionaryScan scan = ScanDictionary(bytes);
        std::size_t pos = 0;
        const std::size_t step = chunk(random);
        EntryWalker walker([&](char* buffer, std::size_t size) -> long long {
            const std::size_t n = std::min({size, step, bytes.size() - pos});
            std::memcpy(buffer, bytes.data() + pos, n);
            pos += n;
            return static_cast<long long>(n);
        });
        std::size_t k = 0;
        while (const WalkedEntry* entry = walker.Next()) {
            ASSERT_LT(k, scan.entries.size()) << shown;
            const ScannedEntry& expected = scan.entries[k];
            EXPECT_EQ(entry->number, static_cast<int>(k + 1));
            EXPECT_EQ(entry->start, expected.start) << shown << " entry " << k + 1;
            EXPECT_EQ(entry->rawLength, expected.rawLength) << shown;
            EXPECT_EQ(entry->text, expected.text) << shown;
            EXPECT_EQ(entry->Word(), expected.word) << shown;
            EXPECT_EQ(entry->Hint(), expected.hint) << shown;
            if (k > 0) {
                const std::size_t after = scan.entryEnds[k - 1] + 1;
                EXPECT_EQ(entry->separator,
                          bytes.substr(after, std::min<std::size_t>(2, bytes.size() - after)))
                    << shown;
            }
            ++k;
        }
        EXPECT_EQ(k, scan.entries.size()) << shown;
        const WalkSummary& summary = walker.Summary();
        EXPECT_EQ(summary.entries, static_cast<int>(scan.entries.size())) << shown;
        EXPECT_EQ(summary.endMark, scan.endMark) << shown;
        EXPECT_EQ(summary.size, bytes.size()) << shown;
        EXPECT_EQ(summary.afterEndMark,
                  scan.endMark == std::string::npos
                      ? 0
                      : std::count(bytes.begin() + static_cast<std::ptrdiff_t>(scan.endMark),
                                   bytes.end(), '$'))
            << shown;
        if (HasFailure()) {
            return;
        }
    }
}

// What follows the last "$" that no "$" closes: from its first byte that is
// not blank, before the "!".
TEST(EntryWalker, FindsTheTextNoDollarCloses) {
    struct Case {
        std::string bytes;
        std::size_t at;
        std::string tail;
    };
    for (const Case& c : {
             Case{"a-b$\r\n!", std::string::npos, ""},
             Case{"a-b$\r\n c-d\r\n!", 7, "c-d\r\n"},
             Case{"a-b$\r\nc-d", 6, "c-d"},
             Case{"a-b$c!d$", 4, "c"},
             Case{"x-" + std::string(40, 'h'), 0, "x-" + std::string(19, 'h')},
         }) {
        EntryWalker walker(StringSource(c.bytes));
        while (walker.Next() != nullptr) {
        }
        EXPECT_EQ(walker.Summary().tailAt, c.at) << c.bytes;
        EXPECT_EQ(walker.Summary().tail, c.tail) << c.bytes;
    }
}

// What lies past the limit does not exist; one byte more says there is more.
TEST(EntryWalker, StopsAtTheLimitAndSaysTheFileGoesOn) {
    const std::string bytes = "\xEA\xEE\xF2-x$\r\n\xE4\xEE\xEC-y$\r\n!";
    for (const std::size_t limit : {bytes.size(), bytes.size() - 1, std::size_t{9}}) {
        EntryWalker walker(StringSource(bytes), 1, false, limit);
        int entries = 0;
        while (walker.Next() != nullptr) {
            ++entries;
        }
        EXPECT_EQ(walker.Summary().overLimit, limit < bytes.size()) << limit;
        EXPECT_EQ(walker.Summary().size, limit);
        EXPECT_EQ(entries, limit >= 15 ? 2 : 1) << limit;
    }
}

// A failed read ends the walk and keeps its errno.
TEST(EntryWalker, SaysWhyAReadFailed) {
    int calls = 0;
    EntryWalker walker([&](char* buffer, std::size_t) -> long long {
        if (calls++ == 0) {
            std::memcpy(buffer, "a-b$\r\n", 6);
            return 6;
        }
        errno = EIO;
        return -1;
    });
    ASSERT_NE(walker.Next(), nullptr);
    EXPECT_EQ(walker.Next(), nullptr);
    EXPECT_EQ(walker.Summary().readError, EIO);
}

}  // namespace
