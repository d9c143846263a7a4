// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictBuild.h"

#include "DictCodec.h"
#include "DictList.h"
#include "DictMessages.h"
#include "Dictionary.h"
#include "HintLine.h"
#include "Letters.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>

namespace dict {

namespace {

// Layout of what we write: each entry closed by "$" and CR LF, then "!".
constexpr char kSeparator[] = "\r\n";

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

std::u32string_view Trim(std::u32string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char32_t ToLower(char32_t c) {
    if (c >= U'А' && c <= U'Я') {
        return c + (U'а' - U'А');
    }
    if (c == U'Ё') {
        return U'ё';
    }
    // Latin letters stay as typed, so that a look-alike is named as it is.
    return c;
}

// The text as UTF-8 for a message, with anything that could act on a
// terminal escaped.
std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        AppendUtf8(out, c);
    }
    return EscapeUtf8(out);
}

// Where the word ends and the hint begins: the first " - " or tab.
struct Split {
    std::size_t wordEnd;
    std::size_t hintStart;
};

std::optional<Split> FindSplit(std::u32string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            return Split{i, i + 1};
        }
        if (line.substr(i, 3) == U" - ") {
            return Split{i, i + 3};
        }
    }
    // "кот -" is a word with an empty hint, as "кот - " is.
    const std::u32string_view trimmed = Trim(line);
    if (trimmed.size() >= 2 && trimmed.substr(trimmed.size() - 2) == U" -") {
        const auto at = static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size() - 2;
        return Split{at, line.size()};
    }
    return std::nullopt;
}

class Builder {
  public:
    Builder(const HintMeasure& hint, const std::string& shownPath)
        : hint_(hint), shownPath_(shownPath) {}

    BuildResult Run(std::string_view source) {
        if (Utf16(source) || NotText(source) || Utf8Dictionary(source)) {
            return std::move(result_);
        }
        int number = 0;
        for (std::size_t pos = 0; pos <= source.size();) {
            // CR LF, LF and a lone CR each end a line.
            std::size_t end = source.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) {
                end = source.size();
            }
            std::string_view line = source.substr(pos, end - pos);
            ++number;
            if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
                line.remove_prefix(3);  // a byte order mark some editors write
            }
            Line(number, line);
            pos = end + (source.substr(end, 2) == "\r\n" ? 2 : 1);
        }
        // One line in another encoding is that line's fault; many are the
        // file's, said once.
        if (notUtf8Lines_ == 1) {
            Error(Finding::NotUtf8, firstNotUtf8_, msg::SourceNotUtf8(firstBadSign_));
        } else if (notUtf8Lines_ > 1) {
            Error(Finding::NotUtf8, 0,
                  msg::SourceNotUtf8(firstNotUtf8_, notUtf8Lines_, LooksLikeWindows1251(source)));
        }
        dictionary_ += static_cast<char>(kEndMark);
        Judge();
        if (result_.Built()) {
            result_.dictionary = std::move(dictionary_);
            result_.entries = static_cast<int>(entryLines_.size());
        }
        return std::move(result_);
    }

  private:
    // A text of a million bad lines costs a count, not a million messages.
    static void Keep(std::vector<SourceMessage>& kept, long long& count, SourceMessage message) {
        if (++count <= kShownProblems) {
            kept.push_back(std::move(message));
        }
    }
    void Error(Finding issue, int line, std::string message) {
        Keep(result_.errors, result_.errorCount, SourceMessage{issue, line, std::move(message)});
    }

    // True, with the error given, when the source looks like UTF-16: a byte
    // order mark, or NUL bytes in every other place.
    bool Utf16(std::string_view source) {
        if (source.substr(0, 2) == "\xFF\xFE" || source.substr(0, 2) == "\xFE\xFF") {
            Error(Finding::Utf16Text, 0, msg::Utf16Source(source[0] == '\xFF', true));
            return true;
        }
        if (LooksLikeUnmarkedUtf16(source)) {
            Error(Finding::Utf16Text, 0, msg::Utf16Source(false, false));
            return true;
        }
        return false;
    }

    // True, with the error given, for a file that is not text at all: a
    // binary file (NUL bytes are UTF-8 too) or a dictionary (most of its
    // lines close an entry with "$"). Other valid UTF-8 is a word list,
    // whatever it holds; so is a Windows-1251 list with a "$" in a hint.
    bool NotText(std::string_view source) {
        if (LooksBinary(source.substr(0, kDictionaryBlockBytes))) {
            Error(Finding::NotUtf8, 0, msg::SourceIsBinary());
            return true;
        }
        std::size_t pos = 0;
        while (pos < source.size() && DecodeUtf8(source, pos)) {
        }
        if (pos >= source.size()) {
            return false;
        }
        if (LooksLikeDictionaryText(source.substr(0, kDictionaryBlockBytes), false)) {
            Error(Finding::NotUtf8, 0,
                  msg::SourceIsDictionary(shownPath_.empty() ? "descriptor.tvl" : shownPath_));
            return true;
        }
        return false;
    }

    // True, with the error given, for a dictionary an editor saved as UTF-8:
    // its lines end in "$", and none is a line of a word list.
    bool Utf8Dictionary(std::string_view source) {
        if (!LooksLikeDictionaryText(source.substr(0, kDictionaryBlockBytes), false)) {
            return false;
        }
        Error(Finding::Utf8Dictionary, 0, msg::Utf8Dictionary());
        return true;
    }

    // Most bytes past ASCII are Cyrillic letters of code page 1251.
    static bool LooksLikeWindows1251(std::string_view source) {
        std::size_t high = 0;
        std::size_t letters = 0;
        for (const char c : source) {
            const auto byte = static_cast<unsigned char>(c);
            high += byte >= 0x80 ? 1 : 0;
            letters += IsCyrillicLetter(byte) ? 1 : 0;
        }
        return high > 0 && letters * 10 >= high * 9;
    }

    // What only a line of a word list can get wrong; an entry that has none
    // of it is written for the checker to judge.
    void Line(int number, std::string_view bytes) {
        std::u32string text;
        for (std::size_t pos = 0; pos < bytes.size();) {
            const auto c = DecodeUtf8(bytes, pos);
            if (!c) {
                if (notUtf8Lines_++ == 0) {
                    firstNotUtf8_ = number;
                    firstBadSign_ = text.size() + 1;
                }
                return;
            }
            text += *c;
        }
        const std::u32string_view trimmed = Trim(text);
        if (trimmed.empty() || trimmed.front() == '#') {
            return;
        }
        if (text.front() == '\t') {
            Error(Finding::LeadingTab, number, msg::LeadingTab());
            return;
        }
        const auto split = FindSplit(text);
        if (!split) {
            // Name what stands there: an editor's dash or a no-break space
            // looks like " - " to the author.
            if (const auto dash = text.find_first_of(U"—–"); dash != std::u32string::npos) {
                Error(Finding::NoSplit, number, msg::NoSplit(Utf8(text.substr(dash, 1))));
            } else if (text.find(U"\u00A0-") != std::u32string::npos ||
                       text.find(U"-\u00A0") != std::u32string::npos) {
                Error(Finding::NoSplit, number, msg::NoBreakSpaceAtHyphen());
            } else {
                Error(Finding::NoSplit, number, msg::NoSplit());
            }
            return;
        }
        const std::u32string_view view(text);
        const std::u32string_view word = Trim(view.substr(0, split->wordEnd));
        const long long errorsBefore = result_.errorCount;
        const std::u32string hint = Unescape(number, Trim(view.substr(split->hintStart)), false);
        // A word as list writes it: a blank line before it is its "\n".
        const std::u32string unescaped = Unescape(number, word, true);

        std::u32string lower(unescaped.size(), U'\0');
        std::transform(unescaped.begin(), unescaped.end(), lower.begin(), ToLower);
        const std::string wordBytes = Encode(number, true, lower);
        const std::string hintBytes = Encode(number, false, hint);
        if (result_.errorCount != errorsBefore) {
            return;  // the rest would be about bytes we could not write
        }
        // Bytes the layout itself is made of cannot stand in a word or hint.
        if (wordBytes.find_first_of("-$!") != std::string::npos) {
            Error(Finding::NoKey, number,
                  msg::NoKey(Quoted(wordBytes), MissingKeys(wordBytes), false));
            return;
        }
        if (const std::size_t at = hintBytes.find_first_of("$!"); at != std::string::npos) {
            Error(Finding::HintBadByte, number, msg::HintEndsEntry(hintBytes[at]));
            return;
        }
        entryLines_.push_back(number);
        dictionary_ += wordBytes;
        dictionary_ += static_cast<char>(kWordEnd);
        dictionary_ += hintBytes;
        dictionary_ += static_cast<char>(kEntryEnd);
        dictionary_ += kSeparator;
    }

    // The text with its escapes turned into what they stand for, as list
    // writes them: "\n" a line break (CR LF), "\\" a backslash, "\r" and "\t"
    // those bytes, "\xNN" the byte NN. Any other backslash is an error in a
    // hint; in a word it stays, a sign without a key like any other.
    std::u32string Unescape(int number, std::u32string_view hint, bool inWord) {
        std::u32string out;
        for (std::size_t i = 0; i < hint.size(); ++i) {
            if (hint[i] != '\\') {
                out += hint[i];
                continue;
            }
            const char32_t next = i + 1 < hint.size() ? hint[i + 1] : U'\0';
            const auto hex = [&](std::size_t at) -> int {
                const char32_t c = at < hint.size() ? hint[at] : U'\0';
                return c >= '0' && c <= '9'   ? static_cast<int>(c - '0')
                       : c >= 'A' && c <= 'F' ? static_cast<int>(c - 'A' + 10)
                       : c >= 'a' && c <= 'f' ? static_cast<int>(c - 'a' + 10)
                                              : -1;
            };
            if (next == 'n') {
                out += U"\r\n";
            } else if (next == '\\' || next == 'r' || next == 't') {
                out += next == 'r' ? U'\r' : next == 't' ? U'\t' : U'\\';
            } else if (next == 'x' && hex(i + 2) >= 0 && hex(i + 3) >= 0) {
                // A code page 1251 byte, whatever character it is.
                const auto byte = static_cast<unsigned char>(hex(i + 2) * 16 + hex(i + 3));
                const char32_t c = Cp1251ToUnicode(byte);
                if (c == U'\uFFFD') {
                    Error(Finding::NotInCodePage, number,
                          msg::NoSuchCode(inWord, Utf8(hint.substr(i, 4)), byte));
                    return out;
                }
                out += c;
                i += 2;
            } else if (inWord) {
                out += hint[i];
                continue;
            } else if (next == 'x') {
                // "\x0": the code's second digit missing.
                std::size_t end = i + 2;
                while (end < hint.size() && end < i + 4 && hex(end) >= 0) {
                    ++end;
                }
                Error(Finding::BadEscape, number,
                      msg::UnfinishedCode(Utf8(hint.substr(i, end - i))));
                return out;
            } else {
                Error(Finding::BadEscape, number,
                      msg::BadEscape(Utf8(hint.substr(i, next == U'\0' ? 1 : 2))));
                return out;
            }
            ++i;
        }
        return out;
    }

    // Code page 1251 bytes of `text`; each character the code page lacks is
    // an error, named once.
    std::string Encode(int number, bool inWord, std::u32string_view text) {
        std::string bytes;
        std::u32string reported;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            if (const auto byte = ToCp1251(c)) {
                bytes += static_cast<char>(*byte);
            } else if (reported.find(c) == std::u32string::npos) {
                reported += c;
                // A character that only steers text (a control, a direction
                // mark) is named by its number alone.
                const std::string shown = Utf8({&c, 1});
                std::string utf8;
                AppendUtf8(utf8, c);
                const auto code = static_cast<unsigned>(c);
                const bool visible = msg::CharacterVisible(code, shown == utf8);
                // A sign nobody sees is found by the letters around it.
                const std::string before = i == 0 ? std::string() : Utf8(text.substr(i - 1, 1));
                const std::string after =
                    i + 1 == text.size() ? std::string() : Utf8(text.substr(i + 1, 1));
                Error(
                    Finding::NotInCodePage, number,
                    visible
                        ? msg::NotInCodePage(inWord, msg::CharacterName(shown, code, shown == utf8))
                        : msg::NotInCodePage(inWord, msg::CharacterName(shown, code, shown == utf8),
                                             before, after));
            }
        }
        return bytes;
    }

    // The dictionary written, judged as check judges it, each finding named
    // by the line its entry came from; merged with the word list's own
    // errors in the order of the lines.
    void Judge() {
        std::vector<SourceMessage> errors;
        std::vector<SourceMessage> warnings;
        long long errorCount = 0;
        long long warningCount = 0;
        const bool refused = result_.errorCount > 0;
        CheckStream(
            StringSource(dictionary_), hint_,
            [&](const Problem& problem) {
                if (problem.kind == Finding::NoEntries && refused) {
                    return;  // every line was refused, and each says why
                }
                const int line = problem.entry >= 1 && static_cast<std::size_t>(problem.entry) <=
                                                           entryLines_.size()
                                     ? entryLines_[static_cast<std::size_t>(problem.entry) - 1]
                                     : 0;
                SourceMessage message{problem.kind, line, problem.message};
                if (SeverityOf(problem.kind) == Severity::Error) {
                    Keep(errors, errorCount, std::move(message));
                } else {
                    Keep(warnings, warningCount, std::move(message));
                }
            },
            std::numeric_limits<long long>::max(), &entryLines_);
        // In the order of the lines, whole-text findings (line 0) last; the
        // first kShownProblems of both are the first of each.
        result_.errors.insert(result_.errors.end(), std::make_move_iterator(errors.begin()),
                              std::make_move_iterator(errors.end()));
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const SourceMessage& a, const SourceMessage& b) {
                             return static_cast<unsigned>(a.line - 1) <
                                    static_cast<unsigned>(b.line - 1);
                         });
        result_.errors.resize(std::min<std::size_t>(result_.errors.size(), kShownProblems));
        result_.errorCount += errorCount;
        result_.warnings = std::move(warnings);
        result_.warningCount = warningCount;
    }

    const HintMeasure& hint_;
    const std::string shownPath_;
    BuildResult result_;
    long long notUtf8Lines_ = 0;
    int firstNotUtf8_ = 0;
    std::size_t firstBadSign_ = 0;
    std::string dictionary_;
    std::vector<int> entryLines_;  // entry k's line at k - 1
};

}  // namespace

BuildResult BuildDictionary(std::string_view utf8Source, const HintMeasure& hint,
                            const std::string& shownPath) {
    return Builder(hint, shownPath).Run(utf8Source);
}

std::string FormatSourceMessage(const SourceMessage& message) {
    const std::string warning =
        SeverityOf(message.issue) == Severity::Warning ? msg::WarningPrefix() : msg::ErrorPrefix();
    if (message.line == 0) {
        return warning + message.message;
    }
    return msg::SourceLine(message.line) + warning + message.message;
}

}  // namespace dict
