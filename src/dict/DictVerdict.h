// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool can find in a dictionary or its source text, and whether
// each finding is an error or a warning. check and build share the table, so
// the same fault gets the same verdict and the same exit status in both.
#pragma once

#include <cstddef>
#include <span>

namespace dict {

enum class Finding {
    // The file or text as a whole.
    SourceText,      // check of a UTF-8 text: the source, not a dictionary
    Utf16Text,       // UTF-16 text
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
    // The source text of build.
    NotUtf8,        // a line that is not UTF-8
    NoSplit,        // neither " - " nor a tab
    LeadingTab,     // a line that starts with a tab
    NotInCodePage,  // a character code page 1251 lacks
    BadEscape,      // a backslash other than \n or \\ in a hint
    Internal,       // the built bytes fail the check: a fault of the builder
};

enum class Severity {
    Error,    // the game cannot play the entry as written
    Warning,  // the game plays it but shows it imperfectly
};

struct Verdict {
    Finding finding;
    Severity severity;
    const char* what;  // for --help and the manual page, Russian
};

// Every finding once, errors first, in the order --help lists them.
std::span<const Verdict> VerdictTable();

Severity SeverityOf(Finding finding);

}  // namespace dict
