// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a whole dictionary file: every entry walked in one pass and
// held to what the plain one-pass scan gives, counted and some entries read
// and split as the game does, then entries picked until none is left.
//
// One input costs a few thousand bytes read, so that a run tries tens of
// thousands of files a second: ReadEntry rereads the file from its start for
// every entry, so the entries it reads are the ones whose paths differ (the
// first, the ones around the end of the count and past it, one in the middle),
// and the walk, which is one pass, covers all of them. Inputs are bounded by
// kMaxInputBytes, enough for several entries of every overlong kind.
#include "Dictionary.h"
#include "EntryChoice.h"
#include "EntryWalker.h"
#include "ReaderAgreement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace {

// Longer inputs are cut to this by scripts/fuzz.sh (-max_len) and ignored
// here: ten entries of the longest text the buffers hold and then some.
constexpr std::size_t kMaxInputBytes = 1024;
// Entries picked from one input: exhaustion is reached on every small file,
// and a file of thousands of "$" costs no more than this.
constexpr int kMaxPicks = 24;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "dictionary_fuzz: %s\n", what);
    std::abort();
}

void CheckPiece(const char* piece, std::size_t size, const char* what) {
    // Each buffer must hold a NUL within its size.
    if (std::memchr(piece, '\0', size) == nullptr) {
        Fail(what);
    }
}

void CheckEntryText() {
    CheckPiece(EntryText, kEntryTextSize, "EntryText without its NUL");
    if (EntryTextLength >= kEntryTextSize || EntryText[EntryTextLength] != '\0') {
        Fail("EntryTextLength past the text");
    }
}

void ReadAndSplit(std::FILE* stream, int k) {
    ReadEntry(stream, k);
    CheckEntryText();
    SplitEntry();
    CheckPiece(CurrentWord, kWordSize, "CurrentWord without its NUL");
    CheckPiece(CurrentHint, kHintSize, "CurrentHint without its NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) {
        return -1;  // not worth keeping: nothing longer reaches a new path
    }
    // fmemopen refuses an empty buffer; an empty file is a real case, so give
    // it a stream that is at its end from the start.
    static const char kNothing[1] = {0};
    const DictionaryFile file(size == 0 ? fmemopen(const_cast<char*>(kNothing), 1, "rb")
                                        : fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
    std::FILE* const stream = file.get();
    if (stream == nullptr) {
        Fail("fmemopen failed");
    }
    if (size == 0) {
        std::fgetc(stream);
    }

    const int count = CountEntries(stream);
    if (count < 0 || static_cast<std::size_t>(count) > size) {
        Fail("count out of range");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DictionaryScan scan = ScanDictionary(bytes);
    if (scan.entries.size() != static_cast<std::size_t>(count)) {
        Fail("the scan counts otherwise");
    }
    EntryWalker walker(StringSource(bytes));
    std::size_t walked = 0;
    while (const WalkedEntry* entry = walker.Next()) {
        const ScannedEntry* expected =
            walked < scan.entries.size() ? &scan.entries[walked] : nullptr;
        if (expected == nullptr || entry->number != static_cast<int>(walked + 1) ||
            entry->start != expected->start || entry->rawLength != expected->rawLength ||
            entry->Word() != expected->word || entry->Hint() != expected->hint) {
            Fail("the walk and the scan disagree");
        }
        ++walked;
    }
    if (walked != scan.entries.size() || walker.Summary().endMark != scan.endMark) {
        Fail("the walk ends otherwise than the scan");
    }
    // Entry 1 (no skip), 2 and 3 (the skip and its separator), the middle one,
    // the last two counted, and one past the count (whatever trails the last
    // "$", often nothing, which must still fit the buffers).
    std::set<int> entries = {1, 2, 3, (count + 1) / 2, count - 1, count};
    for (int k : entries) {
        if (k >= 1 && k <= count && !EntryDisagreement(stream, bytes, scan, k).empty()) {
            Fail("reader and scan disagree");
        }
    }
    ReadAndSplit(stream, count + 1);
    if (count > 0) {
        ReadAndSplit(stream, count);
    }

    const int picks = count < kMaxPicks ? count : kMaxPicks;
    CreateUsedEntries(count);
    std::set<int> picked;
    for (int i = 0; i < picks; ++i) {
        const int k = PickEntry(picks);
        if (k < 1 || k > picks || !picked.insert(k).second) {
            Fail("a pick out of range or picked twice");
        }
    }
    if (PickEntry(picks) != kExhausted) {
        Fail("no exhaustion after every entry was picked");
    }
    ReleaseUsedEntries();
    return 0;
}
