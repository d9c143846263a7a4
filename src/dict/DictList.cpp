// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictList.h"

#include "DictCheck.h"
#include "Dictionary.h"

namespace dict {

std::vector<ListedEntry> ListDictionary(std::string_view bytes) {
    const DictionaryScan scan = ScanDictionary(bytes);
    std::vector<ListedEntry> entries;
    entries.reserve(scan.entries.size());
    int number = 0;
    for (const ScannedEntry& entry : scan.entries) {
        // As the game shows them: each piece ends at its first NUL.
        entries.push_back(ListedEntry{++number, std::string(UpToNul(entry.word)),
                                      std::string(UpToNul(entry.hint))});
    }
    return entries;
}

std::string FormatListedEntry(const ListedEntry& entry) {
    return std::to_string(entry.number) + ". " + Printable(entry.word) + " - " +
           Printable(entry.hint);
}

}  // namespace dict
