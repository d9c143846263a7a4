// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictList.h"

namespace dict {

namespace {

// Reads a dictionary into entries and writes an entry as a line of source text. DictionaryStream
// does the reading, ListStream hands what it yields to a sink, and ListDictionary is the same path
// with a vector as the sink. Entries stay in code page 1251 until FormatListedEntry, where line
// breaks and backslashes are escaped here and the runs between them go through Printable.
std::string Escaped(std::string_view cp1251) {
    std::string out;
    std::size_t plain = 0;  // start of the run not yet written
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const char c = cp1251[i];
        const bool lineBreak = c == '\n' || (c == '\r' && cp1251.substr(i, 2) == "\r\n");
        if (c != '\\' && !lineBreak) {
            continue;
        }
        out += Printable(cp1251.substr(plain, i - plain));
        out += c == '\\' ? "\\\\" : "\\n";
        // CR LF is one break, so its LF is stepped over as well; a lone CR stays in the plain run.
        i += c == '\r' ? 1 : 0;
        plain = i + 1;
    }
    return out + Printable(cp1251.substr(plain));
}

}  // namespace

StreamSummary ListStream(const ByteSource& source,
                         const std::function<void(const ListedEntry&)>& sink) {
    DictionaryStream stream(source);
    StreamedEntry entry;
    while (stream.Next(entry)) {
        // As the game shows them: each piece ends at its first NUL.
        sink(ListedEntry{entry.number, std::string(UpToNul(entry.Word())),
                         std::string(UpToNul(entry.Hint()))});
    }
    return stream.Summary();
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
