// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool can find in a dictionary or its word list, whether each
// finding is an error or a warning, and the limits it judges by. check and
// build share the table, so the same fault gets the same verdict and the same
// exit status in both; --help and the manual pages list it.
#pragma once

#include "Board.h"

#include <cstddef>
#include <span>

namespace dict {

// The historical ceiling of the format.
inline constexpr int kMaxEntries = 127;
// The longest word the board shows whole before and after the first miss.
inline constexpr auto kMaxShownWordLetters = static_cast<std::size_t>(kWholeSlots);
// check and build print this many findings of a kind and count the rest.
inline constexpr int kShownProblems = 100;
// Words remembered to find repeats; far more than any real dictionary, and
// few enough that a file of millions of tiny entries stays small.
inline constexpr std::size_t kRememberedWords = 200000;

enum class Finding {
    // The file or text as a whole.
    SourceText,      // check of a UTF-8 text: the word list, not a dictionary
    NotText,         // a program, a picture or an archive: no text at all
    Utf16Text,       // UTF-16 text
    Utf8Dictionary,  // a dictionary saved as UTF-8 text
    ByteOrderMark,   // a UTF-8 byte order mark before the first word
    OverLimit,       // bigger than the game reads
    NoEntries,       // no entry at all
    NoEndMark,       // no "!" after the last entry
    UnclosedText,    // text that no "$" closes: the game does not see it
    AfterEndMark,    // "$" after the first "!": entries the game never reads
    TooManyEntries,  // more than the format's ceiling
    // One entry.
    BadSeparator,      // not CR LF after a "$"
    NoHyphen,          // no "-" between word and hint
    EntryTooLong,      // over the entry buffer
    WordTooLong,       // over the word buffer
    HintTooLong,       // over the hint buffer
    NulByte,           // a 0x00 byte, where the game's word or hint ends
    EmptyWord,         // nothing to guess
    NoKey,             // a letter no key enters
    DuplicateWord,     // the same word as an earlier entry
    HintBadByte,       // "$", "!" or a control character in the hint
    EmptyHint,         // nothing to read
    HintTooWide,       // wider than the hint line
    HintTooManyLines,  // more lines than the hint line shows
    LongWord,          // more letters than the board shows whole
    // Only a word list of build can have these.
    NotUtf8,        // a line that is not UTF-8
    NoSplit,        // neither " - " nor a tab
    LeadingTab,     // a line that starts with a tab
    NotInCodePage,  // a character code page 1251 lacks
    BadEscape,      // a backslash that starts no escape in a hint
};

enum class Severity {
    Error,    // the game cannot play the entry as written
    Warning,  // the game plays it but shows it imperfectly
};

struct Verdict {
    Finding finding;
    Severity severity;
    // For --help and the manual pages; empty for a finding listed with the
    // one before it.
    const char* what;     // Russian
    const char* english;  // the English page's
};

// A fault only a word list of build can have; every other one is a
// dictionary's, found by check and by build in the dictionary it makes.
constexpr bool OfWordList(Finding finding) {
    return finding >= Finding::NotUtf8;
}

// Every finding once, errors first, in the order --help lists them.
std::span<const Verdict> VerdictTable();

Severity SeverityOf(Finding finding);

}  // namespace dict
