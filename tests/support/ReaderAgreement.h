// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the one-pass scan to the reader it stands in for: the same bytes
// through CountEntries, ReadEntry and SplitEntry, entry by entry.
#pragma once

#include "Dictionary.h"
#include "DictionaryScan.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

// Where the reader's entry k over `stream` and the scan of the same bytes
// first disagree (its text, where it starts, its word or its hint), or an
// empty string when they agree. 1 <= k <= scan.entries.size().
inline std::string EntryDisagreement(std::FILE* stream, std::string_view bytes,
                                     const DictionaryScan& scan, int k) {
    const ScannedEntry& entry = scan.entries[static_cast<std::size_t>(k) - 1];
    const std::string where = "entry " + std::to_string(k) + ": ";
    ReadEntry(stream, k);
    if (std::string_view(EntryText, EntryTextLength) != entry.text) {
        return where + "text";
    }
    if (bytes.substr(entry.start, entry.text.size()) != entry.text) {
        return where + "start";
    }
    SplitEntry();
    // The pieces as the game takes them (up to a NUL), and as bytes.
    if (std::string_view(CurrentWord) != entry.word.substr(0, entry.word.find('\0')) ||
        std::memcmp(CurrentWord, entry.word.data(), entry.word.size()) != 0 ||
        CurrentWord[entry.word.size()] != '\0') {
        return where + "word";
    }
    if (std::string_view(CurrentHint) != entry.hint.substr(0, entry.hint.find('\0')) ||
        std::memcmp(CurrentHint, entry.hint.data(), entry.hint.size()) != 0 ||
        CurrentHint[entry.hint.size()] != '\0') {
        return where + "hint";
    }
    return {};
}

// Where ScanDictionary(bytes) and the reader over `stream` (holding the same
// bytes) first disagree, or an empty string when they agree on the count and
// on every entry up to `limit` (the reader is quadratic in the count).
inline std::string ScanDisagreement(std::FILE* stream, std::string_view bytes,
                                    int limit = std::numeric_limits<int>::max()) {
    const DictionaryScan scan = ScanDictionary(bytes);
    std::rewind(stream);
    const int count = CountEntries(stream);
    if (static_cast<std::size_t>(count) != scan.entries.size()) {
        return "count " + std::to_string(count) + ", scan " + std::to_string(scan.entries.size());
    }
    for (int k = 1; k <= count && k <= limit; ++k) {
        std::string disagreement = EntryDisagreement(stream, bytes, scan, k);
        if (!disagreement.empty()) {
            return disagreement;
        }
    }
    return {};
}
