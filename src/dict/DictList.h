// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a dictionary file as the game reads them, written as the
// source text build reads.
#pragma once

#include "DictCheck.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

struct ListedEntry {
    int number;        // as the game numbers it
    std::string word;  // code page 1251, as SplitEntry leaves it
    std::string hint;
};

// Hands every entry the game counts to `sink`, in order, as the game's
// reader reads and splits it; the summary tells how reading ended.
WalkSummary ListStream(const ByteSource& source,
                       const std::function<void(const ListedEntry&)>& sink);
std::vector<ListedEntry> ListDictionary(std::string_view bytes);

// ListStream for the tool: first tells from the file's head whether it is a
// dictionary at all, and lists nothing when it is not; `notDictionary` then
// says what it is, as check says it.
// `notes` gets what the list leaves out that the file holds, each a
// sentence for the author.
WalkSummary ListFile(const ByteSource& source, const std::function<void(const ListedEntry&)>& sink,
                     std::optional<FileFault>& notDictionary,
                     std::vector<std::string>* notes = nullptr);

// "кот - домашний зверь" in UTF-8, a line of the word list that build reads
// back byte for byte: in the hint CR LF is "\n", a backslash "\\", a lone CR
// "\r", a tab "\t" and any other control byte (a lone LF too) \xNN.
std::string FormatListedEntry(const ListedEntry& entry);

}  // namespace dict
