// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of the dictionary format: entries one at a time, as
// ReadEntry and SplitEntry give them, from bytes that come in blocks. The
// game, the dictionary tool and the tests all read through it.
#pragma once

#include "Dictionary.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads up to `size` bytes into `buffer`: how many, 0 at the end, or -1 on a
// failure with errno set.
using ByteSource = std::function<long long(char* buffer, std::size_t size)>;
ByteSource StringSource(std::string_view bytes);
// An open stream read in blocks, without locking it for every byte.
ByteSource FileSource(std::FILE* stream);

// One entry: where it lies and what the game's buffers get of it.
struct WalkedEntry {
    int number = 0;
    std::size_t start = 0;       // offset of its first byte
    std::size_t rawLength = 0;   // bytes up to the "$", "!" or end, uncut
    std::string_view text;       // EntryText: at most kMaxEntryBytes
    std::string_view separator;  // the bytes skipped unread before it (entry 2 on)
    EntryPieces pieces{};

    std::string_view Word() const { return text.substr(0, pieces.wordLength); }
    std::string_view Hint() const { return text.substr(pieces.hintStart, pieces.hintLength); }
};

// How the file ended, once every entry has been given.
struct WalkSummary {
    std::size_t size = 0;                     // bytes read: at most the limit
    bool overLimit = false;                   // the file goes on past the limit
    std::size_t endMark = std::string::npos;  // offset of the first "!"
    long long afterEndMark = 0;               // "$" after it
    int entries = 0;                          // as CountEntries counts them
    // Text after the last "$" that no "$" closes, and its first bytes; only
    // when every entry is given.
    std::size_t tailAt = std::string::npos;
    std::string tail;
    int readError = 0;  // errno of a failed read, else 0
};

class EntryWalker {
  public:
    // Entries from number `first` on are given (earlier ones only counted);
    // with `oneMore`, also the one after the count, as ReadEntry reads it.
    // Bytes from `limit` on do not exist.
    explicit EntryWalker(ByteSource source, int first = 1, bool oneMore = false,
                         std::size_t limit = kMaxDictionaryBytes);

    // The first block (a whole one wherever the file has it), to tell what
    // kind of file it is before any entry is read.
    std::string_view Head();
    // The next entry, valid until the next call; nullptr once the whole file
    // up to the limit has been read.
    const WalkedEntry* Next();
    const WalkSummary& Summary() const { return summary_; }

    // Reads on just past the first "!" (or to the end) and gives the count
    // of "$" before it. Unread() bytes of the last block were read but not
    // used.
    int CountToEndMark();
    std::size_t Unread() const { return length_ - at_; }

  private:
    struct Pending {
        int number = 0;
        std::size_t separatorStart = 0;  // the separator is [separatorStart, start)
        std::size_t start = 0;
        std::size_t rawLength = 0;
        std::size_t length = 0;
        std::size_t separatorLength = 0;
        std::array<char, kSeparatorLength> separator{};
        std::array<char, kMaxEntryBytes> text{};
    };

    bool Fill();
    // Reads into the block from `at` on, as much as the block and the limit
    // leave room for; at the end of the file or on an error, says so.
    long long ReadAt(std::size_t at);
    bool Step();
    void Plain(std::size_t from, std::size_t to);
    void Terminator(std::size_t at, char byte);
    void Close(Pending& entry);
    void Finish();

    ByteSource source_;
    int first_;
    bool oneMore_;
    std::size_t limit_;
    // Held in the walker, not cleared: the game makes a walker for every read,
    // on the stack.
    std::array<char, kDictionaryBlockBytes> block_;
    std::size_t offset_ = 0;  // of block_[0] in the file
    std::size_t length_ = 0;
    std::size_t at_ = 0;
    std::size_t nextDollar_ = 0;
    std::size_t nextEndMark_ = 0;
    bool headRead_ = false;
    bool atEnd_ = false;
    bool finished_ = false;
    bool ended_ = false;  // past the first "!"
    int dollars_ = 0;
    std::vector<Pending> pending_;  // started or about to start, by number; at most three
    std::vector<Pending> ready_;
    std::size_t readyAt_ = 0;
    Pending current_;
    WalkedEntry entry_;
    WalkSummary summary_;
};
