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
void ListEntries(EntryWalker& walker, const std::function<void(const ListedEntry&)>& sink) {
    while (const WalkedEntry* entry = walker.Next()) {
        sink(ListedEntry{entry->number, std::string(UpToNul(entry->Word())),
                         std::string(UpToNul(entry->Hint()))});
    }
}

}  // namespace

WalkSummary ListStream(const ByteSource& source,
                       const std::function<void(const ListedEntry&)>& sink) {
    EntryWalker walker(source);
    ListEntries(walker, sink);
    return walker.Summary();
}

// Many control bytes: a program, a picture or an archive, not text. A real
// dictionary may hold a stray one, so a few are not enough.
bool LooksBinary(std::string_view head) {
    std::size_t controls = 0;
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        controls += (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F ? 1 : 0;
    }
    return controls >= 16 && controls * 20 > head.size();
}

namespace {

NotDictionary Classify(std::string_view head) {
    if (head.empty()) {
        return NotDictionary::Empty;
    }
    if (LooksLikeUtf16(head) || LooksLikeUnmarkedUtf16(head)) {
        return NotDictionary::Utf16Text;
    }
    if (LooksLikeUtf8(head, head.size() == kDictionaryBlockBytes)) {
        return NotDictionary::WordList;
    }
    return LooksBinary(head) ? NotDictionary::Binary : NotDictionary::No;
}

}  // namespace

WalkSummary ListFile(const ByteSource& source, const std::function<void(const ListedEntry&)>& sink,
                     NotDictionary& notDictionary) {
    EntryWalker walker(source);
    notDictionary = Classify(walker.Head());
    if (notDictionary != NotDictionary::No || walker.Summary().readError != 0) {
        return walker.Summary();
    }
    ListEntries(walker, sink);
    if (walker.Summary().entries == 0) {
        // A "!" before the first "$" hides entries that are there.
        notDictionary = walker.Summary().afterEndMark > 0 ? NotDictionary::CutAtEndMark
                                                          : NotDictionary::NoEntries;
    }
    return walker.Summary();
}

std::string NotDictionaryMessage(NotDictionary what) {
    switch (what) {
        case NotDictionary::Empty:
            return msg::EmptyFileToList();
        case NotDictionary::Utf16Text:
            return msg::Utf16TextToList();
        case NotDictionary::WordList:
            return msg::WordListToList();
        case NotDictionary::Binary:
            return msg::BinaryFileToList();
        case NotDictionary::NoEntries:
            return msg::NoEntriesToList();
        case NotDictionary::CutAtEndMark:
            return msg::CutAtEndMarkToList();
        case NotDictionary::No:
            break;
    }
    return {};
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
