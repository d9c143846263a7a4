// SPDX-License-Identifier: GPL-3.0-or-later
// The reader takes the file in blocks and stops at kMaxDictionaryBytes; held
// here to reading it one byte at a time with the same end.
#include "Dictionary.h"
#include "DictionaryBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reader as it was, byte by byte, with the file ending at the limit.
struct ByteReader {
    std::FILE* stream;
    long offset = 0;

    int Get() {
        if (offset >= static_cast<long>(kMaxDictionaryBytes)) {
            return EOF;
        }
        const int c = std::fgetc(stream);
        if (c != EOF) {
            ++offset;
        }
        return c;
    }

    int Count() {
        offset = std::ftell(stream);
        int count = 0;
        for (int c = Get(); c != EOF && c != kEndMark; c = Get()) {
            count += c == kEntryEnd ? 1 : 0;
        }
        return count;
    }

    std::string Read(int k) {
        std::rewind(stream);
        offset = 0;
        if (k != 1) {
            for (int entry = 1; entry != k;) {
                const int c = Get();
                if (c == EOF || c == kEndMark) {
                    return {};
                }
                entry += c == kEntryEnd ? 1 : 0;
            }
            for (int i = 0; i < kSeparatorLength; ++i) {
                if (Get() == EOF) {
                    return {};
                }
            }
        }
        std::string text;
        for (int c = Get(); c != EOF && c != kEntryEnd && c != kEndMark; c = Get()) {
            if (text.size() < kMaxEntryBytes) {
                text += static_cast<char>(c);
            }
        }
        return text;
    }
};

// Compares both readers on the open stream: the count, where counting leaves
// the stream, and entries 0 to count + 1 (every one, or `sample` of them
// spread over the file, the first and last ones always).
void ExpectSameAsByteReading(std::FILE* stream, int sample = 0) {
    ByteReader bytes{stream};
    std::rewind(stream);
    const int expectedCount = bytes.Count();
    const long expectedPosition = std::ftell(stream);
    std::rewind(stream);
    const int count = CountEntries(stream);
    ASSERT_EQ(count, expectedCount);
    EXPECT_EQ(std::ftell(stream), expectedPosition) << "position after counting";

    std::set<int> entries = {0, 1, 2, count - 1, count, count + 1};
    const int step = sample == 0 ? 1 : std::max(1, count / sample);
    for (int k = 1; k <= count; k += step) {
        entries.insert(k);
    }
    for (const int k : entries) {
        const std::string expected = bytes.Read(k);
        ReadEntry(stream, k);
        ASSERT_EQ(std::string(EntryText, EntryTextLength), expected) << "entry " << k;
        ASSERT_EQ(EntryText[EntryTextLength], '\0');
    }
}

void ExpectSameAsByteReading(const std::string& bytes, int sample = 0) {
    const DictionaryFile stream = StreamOf(bytes);
    ExpectSameAsByteReading(stream.get(), sample);
}

constexpr std::size_t kBlock = kDictionaryBlockBytes;
const std::string kKot = "\xEA\xEE\xF2";  // кот

// Each layout byte placed on every side of a block's edge: the pieces that
// one block ends and the next one goes on with.
TEST(BlockReading, LayoutBytesAcrossABlockEdge) {
    const std::vector<std::string> tails = {
        "$\r\n" + kKot + "-pet$\r\n!",               // a "$" and its separator
        "!" + kKot + "-pet$\r\n",                    // the end mark
        "$!" + kKot + "-x$\r\n!",                    // an end mark skipped as separator
        "$\r$" + kKot + "-x$\r\n!",                  // a "$" skipped as separator
        "$\r\n" + std::string(150, 'h') + "$\r\n!",  // an entry cut to 99 bytes
        "$\r\n" + kKot + "-pet",                     // the last entry ends the file
        "$\r",                                       // the file ends in the separator
    };
    for (const std::size_t blocks : {1u, 2u}) {
        for (std::size_t before = 0; before <= 6; ++before) {
            for (const std::string& tail : tails) {
                SCOPED_TRACE(testing::Message()
                             << blocks << " blocks, " << before << " bytes before the edge, tail "
                             << testing::PrintToString(tail));
                std::string bytes = kKot + "-first$\r\n";
                bytes += std::string(blocks * kBlock - before - bytes.size(), 'a');
                ExpectSameAsByteReading(bytes + tail);
            }
        }
    }
}

// Random files of a few blocks made of the bytes that matter, entries short
// and long; an end mark at the end, somewhere inside, or none.
TEST(BlockReading, RandomFilesOfSeveralBlocks) {
    std::mt19937 random(17);
    const std::string layout = "$$-\r\n\xFF";
    for (int file = 0; file < 12; ++file) {
        // Mostly letters, so entries run from a few bytes to hundreds.
        const std::size_t letters = file % 3 == 0 ? 4 : 200;
        std::string bytes(3 * kBlock + random() % 1000, 'x');
        for (char& c : bytes) {
            const std::size_t p = random() % (layout.size() + letters);
            c = p < layout.size() ? layout[p] : static_cast<char>(0xE0 + p % 32);
        }
        if (file % 4 == 1) {
            bytes.back() = '!';
        } else if (file % 4 == 2) {
            bytes[bytes.size() - kBlock + random() % kBlock] = '!';
        }
        SCOPED_TRACE(testing::Message() << "file " << file);
        ExpectSameAsByteReading(bytes, 300);
    }
}

// Bytes at and past kMaxDictionaryBytes do not exist for the game: a file
// that is mostly a hole, with layout bytes placed around the limit.
class LimitTest : public testing::Test {
  protected:
    // The file holds `head` at its start and `tail` ending `after` bytes past
    // the limit.
    DictionaryFile Make(const std::string& head, const std::string& tail, std::size_t after) {
        const std::string path = (folder_ / "big.tvl").string();
        WriteBytes(path.c_str(), head);
        const off_t at = static_cast<off_t>(kMaxDictionaryBytes + after - tail.size());
        {
            const DictionaryFile out(std::fopen(path.c_str(), "r+b"));
            EXPECT_TRUE(out);
            EXPECT_EQ(::fseeko(out.get(), at, SEEK_SET), 0);
            EXPECT_EQ(std::fwrite(tail.data(), 1, tail.size(), out.get()), tail.size());
        }
        return OpenDictionary(path.c_str());
    }
    const TempFolder folder_;
};

TEST_F(LimitTest, FileEndsAtTheLimit) {
    struct Case {
        const char* what;
        std::string tail;
        std::size_t after;  // bytes of the tail past the limit
        int count;
    };
    const std::string first = kKot + "-pet$\r\n";
    const Case cases[] = {
        {"last byte before the limit is a $", "$", 0, 2},
        {"first byte past it is a $", "$", 1, 1},
        {"an entry running over the limit", "$\r\n" + kKot + "-" + std::string(40, 'h') + "$", 20,
         2},
        {"an end mark past the limit", "$\r\n" + kKot + "-x!", 1, 2},
        {"an end mark just before it", "$\r\n" + kKot + "!$", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DictionaryFile stream = Make(first, c.tail, c.after);
        ASSERT_TRUE(stream);
        EXPECT_EQ(CountEntries(stream.get()), c.count);
        ExpectSameAsByteReading(stream.get(), 4);
        // Counting from inside the file still ends at the limit, not that
        // many bytes after it.
        ASSERT_EQ(std::fseek(stream.get(), 3, SEEK_SET), 0);
        ByteReader bytes{stream.get()};
        const int expected = bytes.Count();
        ASSERT_EQ(std::fseek(stream.get(), 3, SEEK_SET), 0);
        EXPECT_EQ(CountEntries(stream.get()), expected);
    }
}

// The limit itself, by its size of 16 MiB: a "$" in the last byte before it
// counts, one in the first byte past it does not.
TEST_F(LimitTest, LimitIsSixteenMebibytes) {
    constexpr off_t kSixteenMebibytes = off_t{16} * 1024 * 1024;
    struct Case {
        off_t dollarAt;
        int count;
    };
    for (const Case& c : {Case{kSixteenMebibytes - 1, 2}, Case{kSixteenMebibytes, 1}}) {
        SCOPED_TRACE(testing::Message() << "a $ at byte " << c.dollarAt);
        const std::string path = (folder_ / "limit.tvl").string();
        WriteBytes(path.c_str(), kKot + "-pet$\r\n");
        {
            const DictionaryFile out(std::fopen(path.c_str(), "r+b"));
            ASSERT_TRUE(out);
            ASSERT_EQ(::fseeko(out.get(), c.dollarAt, SEEK_SET), 0);
            ASSERT_EQ(std::fputc('$', out.get()), '$');
        }
        const DictionaryFile stream = OpenDictionary(path.c_str());
        ASSERT_TRUE(stream);
        EXPECT_EQ(CountEntries(stream.get()), c.count);
    }
}

// A file of gigabytes, as a sparse file makes it without the disk space: the
// reader never goes past the limit, and the one entry reads as usual.
TEST_F(LimitTest, HugeFileIsReadToTheLimitOnly) {
    const std::string path = (folder_ / "huge.tvl").string();
    WriteBytes(path.c_str(), kKot + "-pet$\r\n");
    ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);
    const DictionaryFile stream = OpenDictionary(path.c_str());
    ASSERT_TRUE(stream);
    EXPECT_EQ(CountEntries(stream.get()), 1);
    EXPECT_EQ(::ftello(stream.get()), static_cast<off_t>(kMaxDictionaryBytes));
    ReadEntry(stream.get(), 1);
    SplitEntry();
    EXPECT_EQ(std::string(CurrentWord), kKot);
    EXPECT_EQ(std::string(CurrentHint), "pet");
    ReadEntry(stream.get(), 2);  // the zeros up to the limit, cut
    EXPECT_EQ(EntryTextLength, kMaxEntryBytes);
}

}  // namespace
