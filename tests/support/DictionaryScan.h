// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary read in one pass over bytes held in memory: a plain reading
// of the format, written apart from the reader in src/words (its split too),
// that the tests and the fuzz target hold that reader to.
#pragma once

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
    scan.endMark = bytes.find('!');
    const std::size_t entriesEnd = std::min(scan.endMark, bytes.size());
    for (std::size_t i = 0; i < entriesEnd; ++i) {
        if (bytes[i] == '$') {
            scan.entryEnds.push_back(i);
        }
    }
    scan.entries.reserve(scan.entryEnds.size());
    for (std::size_t k = 0; k < scan.entryEnds.size(); ++k) {
        ScannedEntry entry{};
        // Entry 1 from byte 0; every later one after the "$" before it and the
        // two bytes skipped unread, whatever they are. The buffers hold 99
        // bytes of entry, 19 of word and 79 of hint.
        entry.start = k == 0 ? 0 : std::min(scan.entryEnds[k - 1] + 3, bytes.size());
        // Like ReadEntry, the "$" or the end mark ends the text.
        std::size_t end = entry.start;
        while (end < bytes.size() && bytes[end] != '$' && bytes[end] != '!') {
            ++end;
        }
        entry.rawLength = end - entry.start;
        entry.text = bytes.substr(entry.start, std::min<std::size_t>(entry.rawLength, 99));
        // The word runs to the first "-" (the whole text without one), the
        // hint is the rest; each is cut to its buffer.
        const std::size_t hyphen = entry.text.find('-');
        entry.word = entry.text.substr(0, std::min<std::size_t>(hyphen, 19));
        const std::size_t hintStart =
            hyphen == std::string_view::npos ? entry.text.size() : hyphen + 1;
        entry.hint = entry.text.substr(hintStart, 79);
        scan.entries.push_back(entry);
    }
    return scan;
}
