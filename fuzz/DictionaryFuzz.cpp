// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a whole dictionary file: counted, every entry read and split
// and held to what the one-pass scan gives, then entries picked until none is
// left.
#include "Dictionary.h"
#include "EntryChoice.h"
#include "ReaderAgreement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace {

// A file may claim millions of entries; reading and picking are quadratic in
// the count, so past this many only the first ones are read and picked.
constexpr int kMaxEntriesPerInput = 200;

void CheckPiece(const char* piece, std::size_t size) {
    // Each buffer must hold a NUL within its size.
    if (std::memchr(piece, '\0', size) == nullptr) {
        std::abort();
    }
}

void CheckEntryText() {
    CheckPiece(EntryText, kEntryTextSize);
    if (EntryTextLength >= kEntryTextSize || EntryText[EntryTextLength] != '\0') {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer; an empty file is a real case, so give
    // it a stream that is at its end from the start.
    static const char kNothing[1] = {0};
    const DictionaryFile file(size == 0 ? fmemopen(const_cast<char*>(kNothing), 1, "rb")
                                        : fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
    std::FILE* const stream = file.get();
    if (stream == nullptr) {
        std::abort();
    }
    if (size == 0) {
        std::fgetc(stream);
    }

    const int count = CountEntries(stream);
    if (count < 0 || static_cast<std::size_t>(count) > size) {
        std::abort();
    }
    const int entries = count < kMaxEntriesPerInput ? count : kMaxEntriesPerInput;
    // One past the count is whatever trails the last "$", often nothing; it
    // must still fit the buffers.
    ReadEntry(stream, count + 1);
    CheckEntryText();
    SplitEntry();
    for (int k = 1; k <= entries; ++k) {
        ReadEntry(stream, k);
        CheckEntryText();
        SplitEntry();
        CheckPiece(CurrentWord, kWordSize);
        CheckPiece(CurrentHint, kHintSize);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ScanDisagreement(stream, bytes, kMaxEntriesPerInput).empty()) {
        std::abort();
    }

    CreateUsedEntries(count);
    std::set<int> picked;
    for (int i = 0; i < entries; ++i) {
        const int k = PickEntry(entries);
        if (k < 1 || k > entries || !picked.insert(k).second) {
            std::abort();
        }
    }
    if (PickEntry(entries) != kExhausted) {
        std::abort();
    }
    ReleaseUsedEntries();
    return 0;
}
