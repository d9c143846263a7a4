// SPDX-License-Identifier: GPL-3.0-or-later
// Building a dictionary file from a UTF-8 text, one entry a line.
#pragma once

#include "DictCheck.h"
#include "DictVerdict.h"

#include <string>
#include <string_view>
#include <vector>

namespace dict {

// A message about the source text; line 0 stands for the text as a whole.
struct SourceMessage {
    Finding issue;
    int line;
    std::string message;  // Russian, UTF-8, without the line
};

struct BuildResult {
    std::string dictionary;  // code page 1251 bytes; empty when refused
    int entries = 0;
    // The first kShownProblems of each, and how many there are in all.
    std::vector<SourceMessage> errors;    // any of them: nothing is built
    std::vector<SourceMessage> warnings;  // the dictionary is built all the same
    long long errorCount = 0;
    long long warningCount = 0;

    bool Built() const { return errorCount == 0; }
};

// Lines are "word - hint" or "word<TAB>hint", split at the first of the two,
// and end in CR LF, LF or a lone CR; blank lines and lines starting with "#"
// are skipped. Cyrillic letters of a word are lower-cased. In a hint "\n"
// stands for a line break (CR LF in the dictionary), "\\" for a backslash,
// "\r", "\t" and "\xNN" for those bytes. The dictionary made is judged by
// check's own rules, each finding named by its line. A file that is no text
// (a dictionary, a binary file) is refused as a whole; `shownPath` names it
// in the advice.
BuildResult BuildDictionary(std::string_view utf8Source, const HintMeasure& hint,
                            const std::string& shownPath = {});

// "строка 12: <message>", or the bare message for line 0.
std::string FormatSourceMessage(const SourceMessage& message);

}  // namespace dict
