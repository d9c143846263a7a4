// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictList.h"

namespace dict {

namespace {

std::string Escaped(std::string_view cp1251) {
    std::string out;
    std::size_t plain = 0;  // start of the run not yet written
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const char c = cp1251[i];
        const bool lineBreak = cp1251.substr(i, 2) == "\r\n";
        if (c != '\\' && c != '\n' && !lineBreak) {
            continue;  // Printable writes a lone CR as \r, a tab as \t
        }
        out += Printable(cp1251.substr(plain, i - plain));
        out += c == '\\' ? "\\\\" : lineBreak ? "\\n" : "\\x0A";
        i += lineBreak ? 1 : 0;
        plain = i + 1;
    }
    return out + Printable(cp1251.substr(plain));
}

}  // namespace

WalkSummary ListStream(const ByteSource& source,
                       const std::function<void(const ListedEntry&)>& sink) {
    EntryWalker walker(source);
    while (const WalkedEntry* entry = walker.Next()) {
        // As the game shows them: each piece ends at its first NUL.
        sink(ListedEntry{entry->number, std::string(UpToNul(entry->Word())),
                         std::string(UpToNul(entry->Hint()))});
    }
    return walker.Summary();
}

std::vector<ListedEntry> ListDictionary(std::string_view bytes) {
    std::vector<ListedEntry> entries;
    ListStream(StringSource(bytes), [&](const ListedEntry& entry) { entries.push_back(entry); });
    return entries;
}

std::string FormatListedEntry(const ListedEntry& entry) {
    return Escaped(entry.word) + " - " + Escaped(entry.hint);
}

}  // namespace dict
