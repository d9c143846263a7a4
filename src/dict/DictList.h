// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a dictionary file as the game reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dict {

struct ListedEntry {
    int number;        // as the game numbers it
    std::string word;  // code page 1251, as SplitEntry leaves it
    std::string hint;
};

// Every entry the game counts in the bytes of a dictionary file, as the
// game's reader reads and splits it.
std::vector<ListedEntry> ListDictionary(std::string_view bytes);

// "12. кот - домашний зверь" in UTF-8, control bytes escaped (\r, \n, ...).
std::string FormatListedEntry(const ListedEntry& entry);

}  // namespace dict
