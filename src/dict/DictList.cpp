// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictList.h"

#include "DictMessages.h"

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

namespace {

// Hands on every entry the walker gives, as the game shows them: each piece
// ends at its first NUL.
void ListEntries(EntryWalker& walker, const std::function<void(const ListedEntry&)>& sink,
                 bool withoutMark = false) {
    while (const WalkedEntry* entry = walker.Next()) {
        std::string_view word = UpToNul(entry->Word());
        // A UTF-8 byte order mark is no letter of the first word, as check
        // says: the list the tool gives builds the dictionary without it.
        if (withoutMark && entry->number == 1 && word.substr(0, 3) == "\xEF\xBB\xBF") {
            word.remove_prefix(3);
        }
        sink(ListedEntry{entry->number, std::string(word), std::string(UpToNul(entry->Hint()))});
    }
}

}  // namespace

WalkSummary ListStream(const ByteSource& source,
                       const std::function<void(const ListedEntry&)>& sink) {
    EntryWalker walker(source);
    ListEntries(walker, sink);
    return walker.Summary();
}

WalkSummary ListFile(const ByteSource& source, const std::function<void(const ListedEntry&)>& sink,
                     std::optional<FileFault>& notDictionary, std::vector<std::string>* notes) {
    EntryWalker walker(source);
    const std::string_view head = walker.Head();
    notDictionary.reset();
    if (walker.Summary().readError != 0) {
        return walker.Summary();
    }
    notDictionary = FaultOfHead(head, head.size() == kDictionaryBlockBytes);
    if (notDictionary) {
        return walker.Summary();
    }
    ListEntries(walker, sink, true);
    const WalkSummary& file = walker.Summary();
    if (notes != nullptr && file.entries != 0 && file.readError == 0) {
        if (head.substr(0, 3) == "\xEF\xBB\xBF") {
            notes->push_back(msg::ListedWithoutMark());
        }
        if (file.overLimit) {
            notes->push_back(msg::ListedWithoutOverLimit(kMaxDictionaryBytes));
        } else if (EndMarkCutsAnEntry(file)) {
            notes->push_back(msg::ListedWithoutCutEntry(file.entries + 1, file.afterEndMark - 1));
        } else if (file.afterEndMark > 0) {
            notes->push_back(msg::ListedWithoutAfterEndMark(file.afterEndMark));
        } else if (file.tailAt != std::string::npos) {
            notes->push_back(msg::ListedWithoutUnclosed());
        }
    }
    if (file.entries == 0 && file.readError == 0) {
        // A "!" before the first "$" hides entries that are there.
        notDictionary = LooksLikeWindows1251List(file)
                            ? FileFault{Finding::SourceText, msg::Windows1251WordList()}
                        : file.afterEndMark > 0
                            ? FileFault{Finding::AfterEndMark,
                                        msg::CutAtEndMarkToList(file.tailAt != std::string::npos)}
                            : FileFault{Finding::NoEntries, msg::NoEntriesInFile()};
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
