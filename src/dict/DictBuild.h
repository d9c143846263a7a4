// SPDX-License-Identifier: GPL-3.0-or-later
// Building a dictionary file from a UTF-8 text, one entry a line.
#pragma once

#include "DictCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace dict {

enum class SourceIssue {
    Utf16,          // the whole text is UTF-16
    NotUtf8,        // the line is not valid UTF-8
    NoSplit,        // neither " - " nor a tab
    NotInCodePage,  // a character code page 1251 lacks
    EmptyWord,
    WordTooLong,  // over kMaxWordBytes
    NoKey,        // a letter no key enters
    HintTooLong,  // over kMaxHintBytes
    HintBadByte,  // "$", "!" or a control character in the hint
    DuplicateWord,
    NoEntries,   // nothing to build
    Unreadable,  // the built bytes fail the check: a fault of the builder
    // Warnings:
    HintTooWide,
    WordTooWide,  // more than kMaxShownWordLetters: the board hides some
    TooManyEntries,
};

// A message about the source text; line 0 stands for the text as a whole.
struct SourceMessage {
    SourceIssue issue;
    int line;
    std::string message;  // Russian, UTF-8, without the line
};

struct BuildResult {
    std::string dictionary;  // code page 1251 bytes; empty when refused
    int entries = 0;
    std::vector<SourceMessage> errors;    // any of them: nothing is built
    std::vector<SourceMessage> warnings;  // the dictionary is built all the same

    bool Built() const { return errors.empty(); }
};

// Lines are "word - hint" or "word<TAB>hint", split at the first of the two;
// blank lines and lines starting with "#" are skipped. Words are lower-cased.
// Refuses characters outside code page 1251, pieces over their limits, words
// with a letter no key enters, empty words, repeated words, and "$" or "!" or
// control characters in a hint, and UTF-16 text. Hints wider than the hint
// line, words longer than kMaxShownWordLetters and more than kMaxEntries
// entries are warnings.
BuildResult BuildDictionary(std::string_view utf8Source, const HintMeasure& hint);

// "строка 12: <message>", or the bare message for line 0.
std::string FormatSourceMessage(const SourceMessage& message);

}  // namespace dict
