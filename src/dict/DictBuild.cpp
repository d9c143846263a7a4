// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictBuild.h"

#include "DictCodec.h"
#include "Dictionary.h"
#include "HintLine.h"

#include <algorithm>
#include <cstdio>
#include <map>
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
    if (c >= U'A' && c <= U'Z') {
        return c + (U'a' - U'A');
    }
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

std::string CodePoint(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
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
    return std::nullopt;
}

class Builder {
  public:
    explicit Builder(const HintMeasure& hint) : hint_(hint) {}

    BuildResult Run(std::string_view source) {
        if (const std::string utf16 = Utf16Reason(source); !utf16.empty()) {
            Error(SourceIssue::Utf16, 0, utf16 + ": сохраните его в UTF-8");
            return std::move(result_);
        }
        int number = 0;
        for (std::size_t pos = 0; pos <= source.size();) {
            std::size_t end = source.find('\n', pos);
            if (end == std::string_view::npos) {
                end = source.size();
            }
            std::string_view line = source.substr(pos, end - pos);
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
                line.remove_prefix(3);  // a byte order mark some editors write
            }
            Line(number, line);
            pos = end + 1;
        }

        if (entries_ == 0 && result_.errors.empty()) {
            Error(SourceIssue::NoEntries, 0, "в тексте нет ни одной записи");
        }
        if (entries_ > kMaxEntries) {
            Warn(SourceIssue::TooManyEntries, 0,
                 "записей " + std::to_string(entries_) + ", а словарь рассчитан самое большее на " +
                     std::to_string(kMaxEntries));
        }
        if (result_.Built()) {
            dictionary_ += static_cast<char>(kEndMark);
            Recheck();
        }
        if (result_.Built()) {
            result_.dictionary = std::move(dictionary_);
            result_.entries = entries_;
        }
        return std::move(result_);
    }

  private:
    void Error(SourceIssue issue, int line, std::string message) {
        result_.errors.push_back(SourceMessage{issue, line, std::move(message)});
    }
    void Warn(SourceIssue issue, int line, std::string message) {
        result_.warnings.push_back(SourceMessage{issue, line, std::move(message)});
    }

    // Why the source looks like UTF-16: a byte order mark, or NUL bytes in
    // every other place; empty when it does not.
    static std::string Utf16Reason(std::string_view source) {
        if (source.substr(0, 2) == "\xFF\xFE") {
            return "текст в UTF-16 (little endian: метка порядка байтов FF FE)";
        }
        if (source.substr(0, 2) == "\xFE\xFF") {
            return "текст в UTF-16 (big endian: метка порядка байтов FE FF)";
        }
        // Without a mark: Cyrillic and ASCII text in UTF-16 has 0x04 or 0x00
        // as the high byte of (nearly) every unit, which UTF-8 never has.
        const std::size_t units = std::min<std::size_t>(source.size(), 512) / 2;
        const auto highBytesInPlace = [&](std::size_t high) {
            std::size_t zero = 0;
            std::size_t cyrillic = 0;
            for (std::size_t i = 0; i < units; ++i) {
                const char byte = source[2 * i + high];
                zero += byte == '\0' ? 1 : 0;
                cyrillic += byte == '\x04' ? 1 : 0;
            }
            return zero > 0 && (zero + cyrillic) * 10 >= units * 9;
        };
        if (units >= 2 && (highBytesInPlace(1) || highBytesInPlace(0))) {
            return "текст, похоже, в UTF-16 без метки порядка байтов";
        }
        return {};
    }

    void Line(int number, std::string_view bytes) {
        std::u32string text;
        for (std::size_t pos = 0; pos < bytes.size();) {
            const auto c = DecodeUtf8(bytes, pos);
            if (!c) {
                Error(SourceIssue::NotUtf8, number,
                      "текст не в UTF-8 (байт " + std::to_string(pos) +
                          " строки): сохраните файл в UTF-8");
                return;
            }
            text += *c;
        }
        const std::u32string_view trimmed = Trim(text);
        if (trimmed.empty() || trimmed.front() == '#') {
            return;
        }
        const auto split = FindSplit(text);
        if (!split) {
            Error(SourceIssue::NoSplit, number,
                  "нет « - » или табуляции между словом и подсказкой");
            return;
        }
        const std::u32string_view view(text);
        const std::u32string_view word = Trim(view.substr(0, split->wordEnd));
        const std::u32string_view hint = Trim(view.substr(split->hintStart));
        const std::size_t errorsBefore = result_.errors.size();

        std::u32string lower(word.size(), U'\0');
        std::transform(word.begin(), word.end(), lower.begin(), ToLower);
        const std::string wordBytes = Encode(number, "слове", lower);
        const std::string hintBytes = Encode(number, "подсказке", hint);
        if (result_.errors.size() != errorsBefore) {
            return;  // the rest would be about bytes we could not write
        }

        if (wordBytes.empty()) {
            Error(SourceIssue::EmptyWord, number, "пустое слово");
        } else if (wordBytes.size() > kMaxWordBytes) {
            Error(SourceIssue::WordTooLong, number,
                  "слово «" + Utf8(word) + "» длиннее " + std::to_string(kMaxWordBytes) +
                      " букв (" + std::to_string(wordBytes.size()) + ")");
        }
        if (const std::string missing = MissingKeys(wordBytes); !missing.empty()) {
            Error(SourceIssue::NoKey, number,
                  "слово «" + Utf8(word) + "» не отгадать: нет клавиши для " + missing);
        }
        if (hintBytes.size() > kMaxHintBytes) {
            Error(SourceIssue::HintTooLong, number,
                  "подсказка длиннее " + std::to_string(kMaxHintBytes) + " символов (" +
                      std::to_string(hintBytes.size()) + ")");
        }
        for (const char c : hintBytes) {
            if (c == kEntryEnd || c == kEndMark) {
                Error(SourceIssue::HintBadByte, number,
                      std::string("в подсказке «") + c + "»: " +
                          (c == kEntryEnd ? "он заканчивает запись" : "он заканчивает словарь"));
                break;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                Error(SourceIssue::HintBadByte, number,
                      "в подсказке управляющий символ (" +
                          DescribeByte(static_cast<unsigned char>(c)) + ")");
                break;
            }
        }
        if (!wordBytes.empty()) {
            if (const auto [it, fresh] = lineOf_.try_emplace(wordBytes, number); !fresh) {
                Error(
                    SourceIssue::DuplicateWord, number,
                    "слово «" + Utf8(lower) + "» уже было в строке " + std::to_string(it->second));
            }
        }
        if (result_.errors.size() != errorsBefore) {
            return;
        }

        if (const std::string hidden = HiddenSlots(wordBytes.size()); !hidden.empty()) {
            Warn(SourceIssue::WordTooWide, number, "слово «" + Utf8(lower) + "» " + hidden);
        }
        if (hint_.widths) {
            const int width = hint_.widths({hintBytes}).front();
            if (width > kHintLineWidth) {
                Warn(SourceIssue::HintTooWide, number,
                     "подсказка шириной " + std::to_string(width) +
                         " пикселей не помещается в строку подсказки (" +
                         std::to_string(kHintLineWidth) + "): игра её обрежет");
            }
        }
        ++entries_;
        entryLines_.push_back(number);
        dictionary_ += wordBytes;
        dictionary_ += static_cast<char>(kWordEnd);
        dictionary_ += hintBytes;
        dictionary_ += static_cast<char>(kEntryEnd);
        dictionary_ += kSeparator;
    }

    // Code page 1251 bytes of `text`; each character the code page lacks is
    // an error, named once.
    std::string Encode(int number, const char* where, std::u32string_view text) {
        std::string bytes;
        std::u32string reported;
        for (const char32_t c : text) {
            if (const auto byte = UnicodeToCp1251(c)) {
                bytes += static_cast<char>(*byte);
            } else if (reported.find(c) == std::u32string::npos) {
                reported += c;
                // A character that only steers text (a control, a direction
                // mark) is named by its number alone.
                const std::string shown = Utf8({&c, 1});
                std::string utf8;
                AppendUtf8(utf8, c);
                Error(
                    SourceIssue::NotInCodePage, number,
                    std::string("в ") + where + " символ " +
                        (shown == utf8 ? "«" + shown + "» (" + CodePoint(c) + ")" : CodePoint(c)) +
                        ", которого нет в кодировке 1251");
            }
        }
        return bytes;
    }

    // Reads what we are about to write with the game's reader. Everything it
    // could object to has been refused above, so anything but the warnings
    // already given means this builder is wrong: refuse rather than write it.
    void Recheck() {
        const CheckReport report = CheckDictionary(dictionary_, {});
        for (const Problem& problem : report.problems) {
            if (problem.kind == ProblemKind::TooManyEntries ||
                problem.kind == ProblemKind::WordTooWide) {
                continue;  // warned about already
            }
            const int line = problem.entry >= 1 && problem.entry <= entries_
                                 ? entryLines_[static_cast<std::size_t>(problem.entry) - 1]
                                 : 0;
            Error(SourceIssue::Unreadable, line,
                  "внутренняя ошибка, собранный словарь не прошёл проверку: " +
                      FormatProblem(problem));
        }
    }

    const HintMeasure& hint_;
    BuildResult result_;
    std::string dictionary_;
    int entries_ = 0;
    std::vector<int> entryLines_;
    std::map<std::string, int> lineOf_;
};

}  // namespace

BuildResult BuildDictionary(std::string_view utf8Source, const HintMeasure& hint) {
    return Builder(hint).Run(utf8Source);
}

std::string FormatSourceMessage(const SourceMessage& message) {
    if (message.line == 0) {
        return message.message;
    }
    return "строка " + std::to_string(message.line) + ": " + message.message;
}

}  // namespace dict
