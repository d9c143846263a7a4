// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCheck.h"

#include "Board.h"
#include "DictCodec.h"
#include "DictMessages.h"
#include "Dictionary.h"
#include "HintLine.h"
#include "Letters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace dict {

namespace {

// True when `tail` (under four bytes) is the start of a UTF-8 character that
// a cut has left unfinished: some continuation bytes complete it.
bool UnfinishedUtf8(std::string_view tail) {
    for (const char filler : {'\x80', '\x90', '\xA0'}) {
        std::string whole(tail);
        while (whole.size() < 4) {
            whole += filler;
            std::size_t pos = 0;
            if (DecodeUtf8(whole, pos) && pos == whole.size()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool LooksLikeUtf8(std::string_view bytes, bool cut) {
    bool multiByte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t before = pos;
        if (!DecodeUtf8(bytes, pos)) {
            const std::string_view tail = bytes.substr(before);
            return multiByte && cut && tail.size() < 4 && UnfinishedUtf8(tail);
        }
        multiByte = multiByte || pos - before > 1;
    }
    return multiByte;
}

// Without a mark: Cyrillic and ASCII text in UTF-16 has 0x04 or 0x00 as the
// high byte of (nearly) every unit, which neither UTF-8 nor a dictionary has.
bool LooksLikeUnmarkedUtf16(std::string_view head) {
    const std::size_t units = std::min<std::size_t>(head.size(), 512) / 2;
    // A unit is a letter when its high byte is 0x04, or 0x00 beside a
    // non-zero low byte: a run of zero bytes is no text.
    const auto highBytesInPlace = [&](std::size_t high) {
        std::size_t zero = 0;
        std::size_t cyrillic = 0;
        for (std::size_t i = 0; i < units; ++i) {
            const char byte = head[2 * i + high];
            const char low = head[2 * i + 1 - high];
            zero += byte == '\0' && low != '\0' ? 1 : 0;
            cyrillic += byte == '\x04' ? 1 : 0;
        }
        return zero > 0 && (zero + cyrillic) * 10 >= units * 9;
    };
    return units >= 2 && (highBytesInPlace(1) || highBytesInPlace(0));
}

// "яю" or "юя" alone may begin a real dictionary, hence the NUL bytes.
bool LooksLikeUtf16(std::string_view head) {
    return (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") &&
           head.find('\0') != std::string_view::npos;
}

namespace {

// "кот - зверь" or "кот<tab>зверь": the word meets a spaced hyphen or a tab
// first. A dictionary's word meets its "-" at once, whatever its hint holds.
bool IsListLine(std::string_view line) {
    const std::size_t split = line.find_first_of("-\t");
    return split != std::string_view::npos &&
           (line[split] == '\t' || (split > 0 && line[split - 1] == ' '));
}

// Each line of `text` that counts, without its CR: not blank, not a
// comment, not the "!" that ends a dictionary.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && line != "!" && line.front() != '#') {
            visit(line);
        }
    }
}

// Line breaks as list writes them: CR LF "\n", a lone LF "\x0A", a lone
// CR "\r".
std::string AsListed(std::string_view breaks) {
    std::string out;
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        if (breaks.substr(i, 2) == "\r\n") {
            out += "\\n";
            ++i;
        } else {
            out += breaks[i] == '\n' ? "\\x0A" : "\\r";
        }
    }
    return out;
}

std::size_t Controls(std::string_view bytes) {
    std::size_t controls = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        controls += (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F ? 1 : 0;
    }
    return controls;
}

}  // namespace

// A real dictionary may hold a stray control byte, so a few are not enough.
bool LooksBinary(std::string_view head) {
    const std::size_t controls = Controls(head);
    return controls >= 16 && controls * 20 > head.size();
}

std::optional<FileFault> FaultOfHead(std::string_view head, bool cut) {
    if (head.empty()) {
        return FileFault{Finding::NoEntries, msg::EmptyFile()};
    }
    if (LooksLikeUtf16(head)) {
        return FileFault{Finding::Utf16Text, msg::Utf16File(msg::ByteCodes(head.substr(0, 2)))};
    }
    if (LooksLikeUnmarkedUtf16(head)) {
        return FileFault{Finding::Utf16Text, msg::Utf16File("")};
    }
    if (LooksLikeUtf8(head, cut)) {
        return LooksLikeDictionaryText(head)
                   ? FileFault{Finding::Utf8Dictionary, msg::Utf8Dictionary()}
                   : FileFault{Finding::SourceText, msg::WordListGiven()};
    }
    // The game reads nothing after the first "!", so padding there is no
    // sign; but a "!" a binary file happens to hold early ends no text.
    const std::string_view read = head.substr(0, head.find('!'));
    if (LooksBinary(read) ||
        (LooksBinary(head) && (read.empty() || Controls(read) * 20 > read.size()))) {
        return FileFault{Finding::NotText, msg::NotText()};
    }
    // Lines of "word - hint", a "$" ending a hint or two: a word list saved
    // in code page 1251, not a dictionary.
    if (LooksLikeListText(head) && !LooksLikeDictionaryText(head)) {
        return FileFault{Finding::SourceText, msg::Windows1251WordList()};
    }
    return std::nullopt;
}

bool LooksLikeDictionaryText(std::string_view text, bool givenAsDictionary) {
    // Lines that close an entry (for a list given to build, only those
    // that are no list line); lines that do not, and of those the ones a
    // word list has.
    std::size_t entries = 0;
    std::size_t others = 0;
    std::size_t listLines = 0;
    ForEachLine(text, [&](std::string_view line) {
        if ((line.ends_with('$') || line.ends_with("$!")) &&
            (givenAsDictionary || !IsListLine(line))) {
            ++entries;
        } else {
            ++others;
            listLines += IsListLine(line) ? 1 : 0;
        }
    });
    // A hint of two lines leaves one line open for each entry; a list with
    // a "$" ending a hint has as many open lines of its own.
    return entries > 0 && entries >= others && entries > listLines;
}

bool LooksLikeListText(std::string_view text) {
    std::size_t listLines = 0;
    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lines;
        listLines += IsListLine(line) ? 1 : 0;
    });
    return listLines > 0 && listLines * 2 > lines;
}

bool EndMarkCutsAnEntry(const WalkSummary& file) {
    return file.tailAt != std::string::npos && file.endMark != std::string::npos &&
           file.endMark > file.tailAt && file.afterEndMark > 0;
}

bool LooksLikeWindows1251List(const WalkSummary& file) {
    return file.entries == 0 && file.tailAt == 0 && file.endMark == std::string::npos &&
           file.tail.find(" - ") != std::string::npos;
}

namespace {

class Checker {
  public:
    Checker(const ByteSource& source, const HintMeasure& hint,
            const std::function<void(const Problem&)>& sink, long long messagesWanted,
            const std::vector<int>* lineOf)
        : hint_(hint),
          sink_(sink),
          stream_(source),
          messagesWanted_(messagesWanted),
          lineOf_(lineOf) {}

    CheckTotals Run() {
        // build's own bytes are a dictionary in code page 1251, whatever they
        // look like.
        const std::string_view head = stream_.Head();
        if (lineOf_ == nullptr && !CheckHead(head)) {
            totals_.readError = stream_.Summary().readError;
            return totals_;
        }
        while (const WalkedEntry* entry = stream_.Next()) {
            CheckEntry(*entry);
            Flush();
        }
        CheckFile();
        Flush();
        totals_.entries = stream_.Summary().entries;
        totals_.readError = stream_.Summary().readError;
        return totals_;
    }

  private:
    // The message is made only while findings are still shown: a file of
    // millions of bad entries costs a count for most of them.
    template <typename Message>
    void Add(Finding kind, int entry, std::size_t offset, Message&& message) {
        pending_.push_back(
            Problem{kind, entry, offset, emitted_ < messagesWanted_ ? message() : std::string()});
    }

    // An entry's findings in the order of their bytes.
    void Flush() {
        if (pending_.size() > 1) {
            std::stable_sort(
                pending_.begin(), pending_.end(),
                [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
        }
        for (const Problem& problem : pending_) {
            (SeverityOf(problem.kind) == Severity::Error ? totals_.errors : totals_.warnings) += 1;
            ++emitted_;
            sink_(problem);
        }
        pending_.clear();
    }

    // What the file is, from its first bytes; false when it is no
    // dictionary at all and nothing more is worth saying.
    bool CheckHead(std::string_view head) {
        if (stream_.Summary().readError != 0) {
            return false;  // the failed read is what is said
        }
        if (std::optional<FileFault> fault =
                FaultOfHead(head, head.size() == kDictionaryBlockBytes)) {
            totals_.notDictionary = true;
            Add(fault->finding, 0, 0, [&] { return std::move(fault->message); });
            Flush();
            return false;
        }
        if (head.substr(0, 3) == "\xEF\xBB\xBF") {
            bom_ = true;
            Add(Finding::ByteOrderMark, 0, 0, [&] { return msg::Utf8ByteOrderMark(); });
        }
        return true;
    }

    void CheckFile() {
        const WalkSummary& file = stream_.Summary();
        if (file.overLimit) {
            Add(Finding::OverLimit, 0, file.size, [&] {
                // Entry k's line at k - 1: the first entry the game never reaches.
                const auto past = static_cast<std::size_t>(file.entries);
                return lineOf_ != nullptr && past < lineOf_->size()
                           ? msg::ListOverLimit(kMaxDictionaryBytes, (*lineOf_)[past])
                           : msg::OverLimit(kMaxDictionaryBytes);
            });
        }
        // A "!" before the first "$" hides every entry: that one fault, said
        // once where it is, and not as an empty file with an unclosed text.
        if (file.entries == 0 && file.endMark != std::string::npos && file.afterEndMark > 0) {
            Add(Finding::AfterEndMark, file.tailAt == std::string::npos ? 0 : 1, file.endMark, [&] {
                return msg::EndMarkBeforeEntries(file.afterEndMark,
                                                 file.tailAt != std::string::npos);
            });
            return;
        }
        // Lines of "word - hint" and no "$" at all: a word list saved in
        // code page 1251, not a dictionary with one entry unclosed.
        if (LooksLikeWindows1251List(file)) {
            totals_.notDictionary = true;
            Add(Finding::SourceText, 0, 0, [&] { return msg::Windows1251WordList(); });
            return;
        }
        // What build made of a list past the limit is that one fault: the
        // entry cut there is no entry the author left open.
        if (lineOf_ != nullptr && file.overLimit) {
            return;
        }
        // A "!" inside an entry after the first cuts it: that one fault,
        // not also an entry to close with "$".
        if (file.entries != 0 && EndMarkCutsAnEntry(file)) {
            Add(Finding::AfterEndMark, file.entries + 1, file.endMark,
                [&] { return msg::EndMarkInEntry(file.entries + 1, file.afterEndMark - 1); });
            return;
        }
        if (file.entries == 0) {
            Add(Finding::NoEntries, 0, 0, [&] {
                return lineOf_ != nullptr ? msg::NoEntriesInList() : msg::NoEntriesInFile();
            });
        }
        // With no entry at all, text no "$" closes is that same fault; past
        // the limit the entry cut there is the limit's.
        if (file.tailAt != std::string::npos && file.entries != 0 && !file.overLimit) {
            Add(Finding::UnclosedText, file.entries + 1, file.tailAt, [&] {
                // Its line break is none of the author's text.
                const std::size_t end = file.tail.find_last_not_of("\r\n");
                return msg::UnclosedText(Snippet(
                    std::string_view(file.tail).substr(0, end == std::string::npos ? 0 : end + 1)));
            });
        }
        if (file.endMark == std::string::npos) {
            // A file without entries has nothing for a "!" to end.
            if (!file.overLimit && file.entries != 0) {
                Add(Finding::NoEndMark, 0, file.size, [&] { return msg::NoEndMark(); });
            }
        } else if (file.afterEndMark > 0) {
            Add(Finding::AfterEndMark, 0, file.endMark,
                [&] { return msg::AfterEndMark(file.afterEndMark); });
        }
    }

    void CheckEntry(const WalkedEntry& entry) {
        const int k = entry.number;
        const std::size_t start = entry.start;
        // The game's own view of the entry: its word and hint end at a NUL.
        const std::string_view word = UpToNul(entry.Word());
        const std::string_view hint = UpToNul(entry.Hint());

        if (k == kMaxEntries + 1) {
            Add(Finding::TooManyEntries, k, start,
                [&] { return msg::TooManyEntries(kMaxEntries); });
        }
        if (k > 1 && entry.separator != "\r\n") {
            Add(Finding::BadSeparator, k, start - entry.separator.size(), [&] {
                // A line break the skip leaves is said in words, not as «\n».
                const std::size_t text = word.find_first_not_of("\r\n");
                return text == 0 || text == std::string_view::npos
                           ? msg::BadSeparator(k - 1, msg::ByteNames(entry.separator), k,
                                               Quoted(word))
                           : msg::BadSeparator(
                                 k - 1, msg::ByteNames(entry.separator), k,
                                 Quoted(word.substr(text)) + " с переводом строки в начале");
            });
        }

        const std::string_view raw = entry.text;
        const std::size_t hyphen = raw.find(static_cast<char>(kWordEnd));
        const std::size_t hintStart = start + entry.pieces.hintStart;
        // An empty entry is an empty word, said below.
        if (hyphen == std::string_view::npos && !raw.empty()) {
            Add(Finding::NoHyphen, k, start, [&] { return msg::NoHyphen(Snippet(raw)); });
        }
        if (entry.rawLength > kMaxEntryBytes) {
            Add(Finding::EntryTooLong, k, start + kMaxEntryBytes,
                [&] { return msg::EntryTooLong(kMaxEntryBytes, entry.rawLength); });
        }
        // Within the entry buffer the word and hint are cut to their own.
        const std::size_t rawWord = hyphen == std::string_view::npos ? raw.size() : hyphen;
        // The hint as written, up to its "$", and what of it the entry
        // buffer leaves the game.
        const std::size_t rawHint =
            hyphen == std::string_view::npos ? 0 : entry.rawLength - entry.pieces.hintStart;
        const std::size_t hintInBuffer =
            hyphen == std::string_view::npos ? 0 : raw.size() - entry.pieces.hintStart;
        const bool wordCut = rawWord > kMaxWordBytes;
        const bool hintCut = rawHint > kMaxHintBytes;
        if (wordCut) {
            Add(Finding::WordTooLong, k, start + kMaxWordBytes,
                [&] { return msg::WordCut(kMaxWordBytes, rawWord, Quoted(word)); });
        }
        if (hintCut) {
            Add(Finding::HintTooLong, k, hintStart + kMaxHintBytes, [&] {
                return msg::HintCut(kMaxHintBytes, rawHint,
                                    std::min<std::size_t>(kMaxHintBytes, hintInBuffer));
            });
        }
        if (word.size() < entry.Word().size()) {
            Add(Finding::NulByte, k, start + word.size(),
                [&] { return msg::NulInWord(Quoted(word), word.size(), lineOf_ != nullptr); });
        }
        if (hint.size() < entry.Hint().size()) {
            Add(Finding::NulByte, k, hintStart + hint.size(),
                [&] { return msg::NulInHint(Quoted(hint), lineOf_ != nullptr); });
        }

        // Letters the player must find: the word as the game takes it. A
        // record without a "-" is all word, said already; a byte order mark,
        // said already, is no letter of the first word.
        const bool noHyphen = hyphen == std::string_view::npos && !raw.empty();
        const std::size_t mark = k == 1 && bom_ && word.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        const std::string_view guessed = word.substr(mark);
        // A line break a bad separator left is that fault, said above.
        const std::size_t afterBreaks = std::min(guessed.find_first_not_of("\r\n"), guessed.size());
        const bool afterBadSeparator = k > 1 && entry.separator != "\r\n" && afterBreaks > 0;
        const bool leftBySeparator =
            afterBadSeparator && MissingKeys(guessed.substr(afterBreaks)).empty();
        if (const std::string missing = MissingKeys(guessed);
            !missing.empty() && !noHyphen && !leftBySeparator) {
            std::size_t first = 0;
            while (IsKeyLetter(static_cast<unsigned char>(guessed[first]))) {
                ++first;
            }
            Add(Finding::NoKey, k, start + mark + first, [&] {
                // A blank line before the entry: named for the word after it.
                const std::size_t text = guessed.find_first_not_of("\r\n");
                if (text == 0 || text == std::string_view::npos) {
                    return msg::NoKey(Quoted(guessed), missing, false);
                }
                const std::string_view rest = guessed.substr(text);
                // The separator's fault, said above: only the rest is news.
                if (afterBadSeparator) {
                    return msg::NoKey(Quoted(rest), MissingKeys(rest), false);
                }
                return msg::NoKey(Quoted(rest), MissingKeys(rest), true, lineOf_ != nullptr,
                                  AsListed(guessed.substr(0, text)));
            });
        }

        // A word or hint that a zero byte empties is that one fault, said above.
        const bool wordEmptied = word.empty() && !entry.Word().empty();
        const bool hintEmptied = hint.empty() && !entry.Hint().empty();
        if (word.empty()) {
            if (!wordEmptied) {
                Add(Finding::EmptyWord, k, start, [&] { return msg::EmptyWordInFile(); });
            }
        } else if (const auto it = firstEntryOf_.find(std::string(word));
                   it != firstEntryOf_.end()) {
            Add(Finding::DuplicateWord, k, start, [&] {
                const int earlier = it->second;
                return lineOf_ == nullptr
                           ? msg::DuplicateEntry(Quoted(word), earlier)
                           : msg::DuplicateLine(Quoted(word),
                                                (*lineOf_)[static_cast<std::size_t>(earlier) - 1]);
            });
        } else if (firstEntryOf_.size() < kRememberedWords) {
            firstEntryOf_.emplace(word, k);
        } else {
            totals_.duplicatesCapped = true;
        }
        // A word cut or a record without a "-" is an error said already:
        // how much of it shows is beside the point.
        // A space or a sign takes a slot too, but is no letter.
        const bool onlyLetters = std::all_of(word.begin(), word.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return IsCyrillicLetter(byte) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        if (const std::string hidden = HiddenLetters(Quoted(word), word.size(), onlyLetters);
            !hidden.empty() && !wordCut && !noHyphen) {
            Add(Finding::LongWord, k, start + kMaxShownWordLetters, [&] { return hidden; });
        }

        // Line breaks are the hint's own; any other control byte the hint
        // line shows as it will, and so 0x98, which the code page leaves
        // without a character.
        if (const auto bad = std::find_if(hint.begin(), hint.end(),
                                          [](char c) {
                                              const auto byte = static_cast<unsigned char>(c);
                                              return (byte < 0x20 && c != '\r' && c != '\n') ||
                                                     byte == 0x7F || byte == 0x98;
                                          });
            bad != hint.end()) {
            Add(Finding::HintBadByte, k, hintStart + static_cast<std::size_t>(bad - hint.begin()),
                [&] {
                    const auto byte = static_cast<unsigned char>(*bad);
                    // As build says it of the "\x98" that list writes for it.
                    return byte == 0x98 ? msg::NoSuchCode(false, "", byte)
                                        : msg::HintControl(msg::ByteName(byte));
                });
        }
        if (hint.empty()) {
            // Without a "-" that is said already.
            if (!word.empty() && hyphen != std::string_view::npos && !hintEmptied) {
                Add(Finding::EmptyHint, k, hintStart, [&] { return msg::EmptyHint(); });
            }
        } else if (hint_.size && !hintCut) {
            // A hint cut is an error said already; its size follows the fix.
            CheckHintSize(k, hintStart, hint);
        }
    }

    void CheckHintSize(int k, std::size_t hintStart, std::string_view hint) {
        const HintSize size = hint_.size(hint);
        const auto lines = HintLines(hint);
        if (size.width > kHintLineWidth) {
            // Named by its widest line, measured alone by the same rule.
            std::size_t widest = 0;
            int widestWidth = size.width;
            if (lines.size() > 1) {
                widestWidth = 0;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const int width = hint_.size(lines[i].second).width;
                    if (width > widestWidth) {
                        widest = i;
                        widestWidth = width;
                    }
                }
            }
            Add(Finding::HintTooWide, k, hintStart + lines[widest].first, [&] {
                return msg::HintTooWide(Snippet(lines[widest].second), size.width, kHintLineWidth,
                                        lines.size() > 1 ? static_cast<int>(widest) + 1 : 0);
            });
        }
        if (size.height > kHintLineHeight) {
            const auto shown = static_cast<std::size_t>(std::max(hint_.lines, 1));
            const std::size_t at = lines.size() > shown ? lines[shown].first : 0;
            Add(Finding::HintTooManyLines, k, hintStart + at,
                [&] { return msg::HintTooManyLines(std::max(lines.size(), shown + 1), shown); });
        }
    }

    const HintMeasure& hint_;
    const std::function<void(const Problem&)>& sink_;
    EntryWalker stream_;
    std::unordered_map<std::string, int> firstEntryOf_;
    std::vector<Problem> pending_;
    const long long messagesWanted_;
    const std::vector<int>* lineOf_;
    long long emitted_ = 0;
    bool bom_ = false;  // the file starts with a UTF-8 byte order mark
    CheckTotals totals_;
};

}  // namespace

CheckTotals CheckStream(const ByteSource& source, const HintMeasure& hint,
                        const std::function<void(const Problem&)>& sink, long long messagesWanted,
                        const std::vector<int>* lineOf) {
    return Checker(source, hint, sink, messagesWanted, lineOf).Run();
}

CheckReport CheckDictionary(std::string_view bytes, const HintMeasure& hint) {
    CheckReport report;
    const CheckTotals totals = CheckStream(StringSource(bytes), hint, [&](const Problem& problem) {
        report.problems.push_back(problem);
    });
    report.entries = totals.entries;
    report.errors = totals.errors;
    report.warnings = totals.warnings;
    return report;
}

std::string MissingKeys(std::string_view word) {
    std::string keyless;
    for (const char c : word) {
        if (!IsKeyLetter(static_cast<unsigned char>(c)) && keyless.find(c) == std::string::npos) {
            keyless += c;
        }
    }
    const bool hasRussian = std::any_of(word.begin(), word.end(), [](char c) {
        return IsCyrillicLetter(static_cast<unsigned char>(c));
    });
    const bool lowercase = std::any_of(word.begin(), word.end(), [](char c) {
        return IsSmallCyrillicLetter(static_cast<unsigned char>(c));
    });
    return keyless.empty() ? std::string()
                           : msg::NoKeyReasons(keyless, hasRussian, hasRussian && !lowercase);
}

std::string Printable(std::string_view cp1251) {
    // Code page 1251 has no bidirectional controls and its upper half no C1
    // controls, so its control bytes are escaped just as UTF-8's are; 0x98,
    // the byte it leaves unassigned, is shown by its code.
    // A line break (CR LF) is shown as list writes it, "\n".
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t at = cp1251.find_first_of("\x98\r", from);
        out += EscapeUtf8(Cp1251ToUtf8(cp1251.substr(from, at - from)));
        if (at == std::string_view::npos) {
            return out;
        }
        if (cp1251.substr(at, 2) == "\r\n") {
            out += "\\n";
            from = at + 2;
        } else {
            out += cp1251[at] == '\r' ? "\\r" : "\\x98";
            from = at + 1;
        }
    }
}

std::string Quoted(std::string_view cp1251) {
    // Quotes in the text itself: «» stay inside, „“ go round.
    const std::string text = Printable(cp1251);
    const bool hasQuotes =
        text.find("«") != std::string::npos || text.find("»") != std::string::npos;
    return hasQuotes ? "„" + text + "“" : "«" + text + "»";
}

std::string Snippet(std::string_view cp1251) {
    constexpr std::size_t kLength = 20;
    if (cp1251.size() <= kLength) {
        return Quoted(cp1251);
    }
    std::string cut = Quoted(cp1251.substr(0, kLength));
    const std::string_view closing = cut.rfind("„", 0) == 0 ? "“" : "»";
    return cut.insert(cut.size() - closing.size(), "…");
}

std::string_view UpToNul(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<std::pair<std::size_t, std::string_view>> HintLines(std::string_view hint) {
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= hint.size(); ++i) {
        if (i == hint.size() || hint[i] == '\n') {
            std::size_t end = i;
            if (end > begin && hint[end - 1] == '\r' && i != hint.size()) {
                --end;  // CR LF is one break
            }
            lines.emplace_back(begin, hint.substr(begin, end - begin));
            begin = i + 1;
        }
    }
    return lines;
}

std::string HiddenLetters(const std::string& word, std::size_t letters, bool onlyLetters) {
    if (letters <= kMaxShownWordLetters) {
        return {};
    }
    const auto right = [](std::size_t p) {
        return kSlotLeft + kSlotPitch * static_cast<int>(p) + kUnderlineLength;
    };
    // Slots run left to right, so each cover hides one run of letters.
    std::size_t missesFirst = 0, missesLast = 0, gallowsFirst = 0, gallowsLast = 0;
    for (std::size_t p = 0; p < letters; ++p) {
        if (right(p) > kGallowsPostX) {
            gallowsFirst = gallowsFirst == 0 ? p + 1 : gallowsFirst;
            gallowsLast = p + 1;
        } else if (right(p) > kMissLeft) {
            missesFirst = missesFirst == 0 ? p + 1 : missesFirst;
            missesLast = p + 1;
        }
    }
    return msg::LongWord(word, letters, kMaxShownWordLetters, missesFirst, missesLast, gallowsFirst,
                         gallowsLast, onlyLetters);
}

std::string EscapeUtf8(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        const auto c = DecodeUtf8(text, pos);
        if (!c) {
            const auto byte = static_cast<unsigned char>(text[before]);
            out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        } else if (*c == '\r') {
            out += "\\r";
        } else if (*c == '\n') {
            out += "\\n";
        } else if (*c == '\t') {
            out += "\\t";
        } else if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
            out += std::string("\\x") + kHex[(*c >> 4) & 0xF] + kHex[*c & 0xF];
        } else if ((*c >= 0x200E && *c <= 0x200F) || (*c >= 0x202A && *c <= 0x202E) ||
                   (*c >= 0x2066 && *c <= 0x2069)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(*c));
            out += buffer;
        } else {
            out.append(text.substr(before, pos - before));
        }
    }
    return out;
}

std::string FormatProblem(const Problem& problem) {
    const std::string where = problem.entry == 0 ? msg::FilePlace(problem.offset)
                                                 : msg::EntryPlace(problem.entry, problem.offset);
    return where +
           (SeverityOf(problem.kind) == Severity::Warning ? msg::WarningPrefix()
                                                          : msg::ErrorPrefix()) +
           problem.message;
}

}  // namespace dict
