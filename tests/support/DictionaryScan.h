// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary read in one pass over bytes held in memory: the plain form of
// the game's reading rules that the tests and the fuzz target hold the readers
// to (the game's own and the dictionary tool's streamed one).
#pragma once

#include "Dictionary.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

// One entry as ReadEntry and SplitEntry give it, and where it lies in the
// file. Each piece is a run of the file's own bytes (the cuts only shorten
// it), so the pieces are views into the bytes that were scanned.
struct ScannedEntry {
    std::size_t start;      // offset of the first byte ReadEntry stores
    std::size_t rawLength;  // bytes from `start` to the "$", "!" or end of file, uncut
    std::string_view text;  // EntryText's EntryTextLength bytes
    std::string_view word;  // the bytes SplitEntry puts in CurrentWord, NULs and all
    std::string_view hint;  // the bytes SplitEntry puts in CurrentHint
};

struct DictionaryScan {
    std::vector<ScannedEntry> entries;             // entry k at k - 1; CountEntries of them
    std::vector<std::size_t> entryEnds;            // offset of every "$" before the end mark
    std::size_t endMark = std::string_view::npos;  // offset of the first "!", if any
};

// The whole file in one pass: what CountEntries gives and, for every entry it
// counts, what ReadEntry and SplitEntry give, without rereading from the start
// for each entry. The result points into `bytes`, which must outlive it.
inline DictionaryScan ScanDictionary(std::string_view bytes) {
    DictionaryScan scan;
    scan.endMark = bytes.find(static_cast<char>(kEndMark));
    const std::size_t entriesEnd = std::min(scan.endMark, bytes.size());
    for (std::size_t i = 0; i < entriesEnd; ++i) {
        if (bytes[i] == kEntryEnd) {
            scan.entryEnds.push_back(i);
        }
    }
    scan.entries.reserve(scan.entryEnds.size());
    for (std::size_t k = 0; k < scan.entryEnds.size(); ++k) {
        ScannedEntry entry{};
        // Entry 1 from byte 0; every later one after the "$" before it and the
        // two bytes skipped unread, whatever they are.
        entry.start =
            k == 0 ? 0 : std::min(scan.entryEnds[k - 1] + 1 + kSeparatorLength, bytes.size());
        // Like ReadEntry, the "$" or the end mark ends the text.
        std::size_t end = entry.start;
        while (end < bytes.size() && bytes[end] != kEntryEnd && bytes[end] != kEndMark) {
            ++end;
        }
        entry.rawLength = end - entry.start;
        entry.text = bytes.substr(entry.start, std::min(entry.rawLength, kMaxEntryBytes));
        const EntryPieces pieces = FindPieces(entry.text.data(), entry.text.size());
        entry.word = entry.text.substr(0, pieces.wordLength);
        entry.hint = entry.text.substr(pieces.hintStart, pieces.hintLength);
        scan.entries.push_back(entry);
    }
    return scan;
}
