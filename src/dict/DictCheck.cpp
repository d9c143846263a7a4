// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCheck.h"

#include "Board.h"
#include "DictCodec.h"
#include "Dictionary.h"
#include "HintLine.h"
#include "Letters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace dict {

namespace {

// Quoted, with control bytes escaped so that a message stays on one line.
std::string Quoted(std::string_view cp1251) {
    return "«" + Printable(cp1251) + "»";
}

// The start of a long text, for messages.
std::string Snippet(std::string_view cp1251) {
    constexpr std::size_t kLength = 20;
    if (cp1251.size() <= kLength) {
        return Quoted(cp1251);
    }
    return "«" + Printable(cp1251.substr(0, kLength)) + "…»";
}

// Why a byte of a word has no key, with the way out where there is one.
std::string NoKeyReason(unsigned char byte) {
    switch (byte) {
        case 0xB8:
            return "«ё» (пишите «е»)";
        case 0xA8:
            return "«Ё» (пишите «е»)";
        case 0xE9:
            return "«й»";
        case 0xC9:
            return "«Й»";
        default:
            break;
    }
    if (byte >= 0xC0 && byte <= 0xDF) {
        return "заглавной " + DescribeByte(byte) + " (пишите строчными)";
    }
    return DescribeByte(byte);
}

std::string JoinBytes(std::string_view bytes) {
    if (bytes.empty()) {
        return "конец файла";
    }
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            out += " и ";
        }
        out += DescribeByte(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

bool IsBlank(unsigned char byte) {
    return byte == '\r' || byte == '\n' || byte == ' ' || byte == '\t';
}

// Valid UTF-8 with at least one multi-byte character: almost never true of
// code page 1251 text with letters in it.
bool LooksLikeUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t before = pos;
        if (!DecodeUtf8(bytes, pos)) {
            return false;
        }
        multiByte = multiByte || pos - before > 1;
    }
    return multiByte;
}

// "клетка 10" or "клетки 11–13", slots counted from 1 as the player does.
std::string Slots(std::size_t first, std::size_t last) {
    if (first == last) {
        return "клетка " + std::to_string(first + 1);
    }
    return "клетки " + std::to_string(first + 1) + "–" + std::to_string(last + 1);
}

// True when the file starts with a byte order mark and holds NUL bytes, as
// UTF-16 text does; "яю" or "юя" alone may begin a real dictionary.
bool LooksLikeUtf16(std::string_view bytes) {
    return (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") &&
           bytes.find('\0') != std::string_view::npos;
}

class Checker {
  public:
    Checker(std::string_view bytes, const HintMeasure& hint)
        : hint_(hint), bytes_(bytes), scan_(ScanDictionary(bytes)) {}

    CheckReport Run() {
        report_.entries = static_cast<int>(scan_.entries.size());
        firstEntryOf_.reserve(scan_.entries.size());
        if (hint_.widths) {
            // Every line measured in one go, in the order the entries use them.
            std::vector<std::string_view> lines;
            for (const ScannedEntry& entry : scan_.entries) {
                for (const auto& line : HintLines(UpToNul(entry.hint))) {
                    lines.push_back(line.second);
                }
            }
            widths_ = hint_.widths(lines);
        }
        CheckFile();
        for (std::size_t k = 1; k <= scan_.entries.size(); ++k) {
            CheckEntry(static_cast<int>(k), scan_.entries[k - 1]);
        }
        std::stable_sort(report_.problems.begin(), report_.problems.end(),
                         [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
        return std::move(report_);
    }

  private:
    void Add(ProblemKind kind, int entry, std::size_t offset, std::string message) {
        report_.problems.push_back(Problem{kind, entry, offset, std::move(message)});
    }

    void CheckFile() {
        const int n = report_.entries;
        if (LooksLikeUtf16(bytes_)) {
            Add(ProblemKind::ByteOrderMark, 0, 0,
                "файл в UTF-16 (начинается с метки порядка байтов " +
                    JoinBytes(bytes_.substr(0, 2)) +
                    "), а игра читает кодировку 1251: сохраните слова текстом в UTF-8 и "
                    "соберите словарь командой build");
        } else if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") {
            Add(ProblemKind::ByteOrderMark, 0, 0,
                "файл начинается с метки порядка байтов UTF-8 (EF BB BF): игра прочтёт её как "
                "начало первого слова");
        }
        if (LooksLikeUtf8(bytes_)) {
            Add(ProblemKind::Utf8Text, 0, 0,
                "файл, похоже, в UTF-8, а игра читает кодировку 1251: запишите слова текстом "
                "«слово - подсказка» и соберите словарь командой build");
        }
        if (n == 0) {
            Add(ProblemKind::NoEntries, 0, 0, "игра не находит ни одной записи: нет «$» до «!»");
        }
        const std::size_t endMark = scan_.endMark;
        if (endMark == std::string_view::npos) {
            Add(ProblemKind::NoEndMark, 0, bytes_.size(),
                "нет завершающего «!» после последней записи");
        } else {
            const auto later = std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(endMark),
                                          bytes_.end(), static_cast<char>(kEntryEnd));
            if (later > 0) {
                Add(ProblemKind::AfterEndMark, 0, endMark,
                    "на этом «!» игра кончает словарь, а после него ещё " + std::to_string(later) +
                        " «$»: эти записи игра не увидит (нет ли «!» в подсказке?)");
            }
        }

        // What lies between the last "$" and the end of the entries: nothing,
        // or line breaks and spaces, or an entry the game never counts.
        const std::size_t tailStart = scan_.entryEnds.empty() ? 0 : scan_.entryEnds.back() + 1;
        const std::size_t tailEnd = std::min(endMark, bytes_.size());
        for (std::size_t i = tailStart; i < tailEnd; ++i) {
            if (!IsBlank(static_cast<unsigned char>(bytes_[i]))) {
                Add(ProblemKind::UnclosedText, n + 1, i,
                    "текст " + Snippet(bytes_.substr(i, tailEnd - i)) +
                        " не закрыт «$»: игра эту запись не видит");
                break;
            }
        }

        if (n > kMaxEntries) {
            Add(ProblemKind::TooManyEntries, kMaxEntries + 1, scan_.entries[kMaxEntries].start,
                "записей " + std::to_string(n) + ", а словарь рассчитан самое большее на " +
                    std::to_string(kMaxEntries));
        }
    }

    void CheckEntry(int k, const ScannedEntry& entry) {
        const std::size_t start = entry.start;
        const std::string_view raw = bytes_.substr(start, entry.rawLength);
        // The game's own view of the entry: its word and hint end at a NUL.
        const std::string_view word = UpToNul(entry.word);
        const std::string_view hint = UpToNul(entry.hint);

        if (k > 1) {
            const std::size_t separator = scan_.entryEnds[static_cast<std::size_t>(k) - 2] + 1;
            const std::string_view bytes = bytes_.substr(separator, kSeparatorLength);
            if (bytes != "\r\n") {
                Add(ProblemKind::BadSeparator, k, separator,
                    "после «$» записи " + std::to_string(k - 1) +
                        " не CR LF: игра пропускает ровно два байта (" + JoinBytes(bytes) +
                        "), и слово записи " + std::to_string(k) + " читается как " + Quoted(word));
            }
        }

        const std::size_t hyphen = raw.find(static_cast<char>(kWordEnd));
        const std::string_view rawWord = raw.substr(0, hyphen);
        const std::string_view rawHint =
            hyphen == std::string_view::npos ? std::string_view() : raw.substr(hyphen + 1);
        const std::size_t hintStart = start + hyphen + 1;

        if (hyphen == std::string_view::npos) {
            Add(ProblemKind::NoHyphen, k, start,
                "в записи " + Snippet(raw) +
                    " нет «-»: вся она станет словом, а подсказка будет пустой");
        }
        if (raw.size() > kMaxEntryBytes) {
            Add(ProblemKind::EntryTooLong, k, start + kMaxEntryBytes,
                "запись длиннее " + std::to_string(kMaxEntryBytes) + " байт (" +
                    std::to_string(raw.size()) + "): игра обрежет её здесь");
        }
        if (rawWord.size() > kMaxWordBytes) {
            Add(ProblemKind::WordTooLong, k, start + kMaxWordBytes,
                "слово длиннее " + std::to_string(kMaxWordBytes) + " букв (" +
                    std::to_string(rawWord.size()) + "): игра обрежет его до " + Quoted(word));
        }
        if (rawHint.size() > kMaxHintBytes) {
            Add(ProblemKind::HintTooLong, k, hintStart + kMaxHintBytes,
                "подсказка длиннее " + std::to_string(kMaxHintBytes) + " байт (" +
                    std::to_string(rawHint.size()) + "): игра покажет только первые " +
                    std::to_string(kMaxHintBytes));
        }
        if (word.size() < entry.word.size()) {
            Add(ProblemKind::NulByte, k, start + word.size(),
                "в слове байт 0x00: на нём игра кончает слово, и загадано будет " + Quoted(word) +
                    " из " + std::to_string(word.size()) + " букв");
        }
        if (hint.size() < entry.hint.size()) {
            Add(ProblemKind::NulByte, k, hintStart + hint.size(),
                "в подсказке байт 0x00: на нём игра кончает подсказку и покажет только " +
                    Quoted(hint));
        }

        // Letters the player must find: the word as the game takes it.
        if (const std::string missing = MissingKeys(word); !missing.empty()) {
            std::size_t first = 0;
            while (IsKeyLetter(static_cast<unsigned char>(word[first]))) {
                ++first;
            }
            std::string message =
                "слово " + Quoted(word) + " не отгадать: нет клавиши для " + missing;
            if (word[0] == '\r' || word[0] == '\n') {
                message += " (лишняя пустая строка перед записью?)";
            }
            Add(ProblemKind::NoKey, k, start + first, std::move(message));
        }

        if (word.empty()) {
            Add(ProblemKind::EmptyWord, k, start,
                "пустое слово: раунд выигрывается первым же нажатием");
        } else if (const auto [it, fresh] = firstEntryOf_.try_emplace(word, k); !fresh) {
            Add(ProblemKind::DuplicateWord, k, start,
                "слово " + Quoted(word) + " уже было в записи " + std::to_string(it->second));
        }
        if (const std::string hidden = HiddenSlots(word.size()); !hidden.empty()) {
            Add(ProblemKind::WordTooWide, k, start + kMaxShownWordLetters,
                "слово " + Quoted(word) + " " + hidden);
        }

        if (hint_.widths) {
            const auto lines = HintLines(hint);
            for (const auto& [at, line] : lines) {
                const int width = widths_[nextWidth_++];
                if (width > kHintLineWidth) {
                    Add(ProblemKind::HintTooWide, k, hintStart + at,
                        "подсказка " + Snippet(line) + " шириной " + std::to_string(width) +
                            " пикселей не помещается в строку подсказки (" +
                            std::to_string(kHintLineWidth) + ")");
                }
            }
            const auto shown = static_cast<std::size_t>(std::max(hint_.lines, 1));
            if (lines.size() > shown) {
                Add(ProblemKind::HintTooManyLines, k, hintStart + lines[shown].first,
                    "подсказка из " + std::to_string(lines.size()) +
                        " строк, а строка подсказки (высотой " + std::to_string(kHintLineHeight) +
                        " пикселей) показывает целиком " + std::to_string(shown) +
                        ": остальное обрежется и ляжет на клетки слова");
            }
        }
    }

    const HintMeasure& hint_;
    const std::string_view bytes_;
    const DictionaryScan scan_;
    std::unordered_map<std::string_view, int> firstEntryOf_;
    std::vector<int> widths_;  // of every hint line, entry by entry
    std::size_t nextWidth_ = 0;
    CheckReport report_;
};

}  // namespace

std::string MissingKeys(std::string_view word) {
    std::string missing;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (!IsKeyLetter(static_cast<unsigned char>(c)) &&
            word.substr(0, i).find(c) == std::string_view::npos) {
            missing += (missing.empty() ? "" : ", ") + NoKeyReason(static_cast<unsigned char>(c));
        }
    }
    return missing;
}

std::string DescribeByte(unsigned char byte) {
    switch (byte) {
        case '\r':
            return "CR";
        case '\n':
            return "LF";
        case '\t':
            return "табуляция";
        case ' ':
            return "пробел";
        default:
            break;
    }
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
        static const char kHex[] = "0123456789ABCDEF";
        return std::string("байт 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
    }
    const char c = static_cast<char>(byte);
    return "«" + Cp1251ToUtf8(std::string_view(&c, 1)) + "»";
}

std::string Printable(std::string_view cp1251) {
    std::string out;
    std::size_t plain = 0;  // start of the run not yet converted
    const auto flush = [&](std::size_t end) {
        out += Cp1251ToUtf8(cp1251.substr(plain, end - plain));
    };
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1251[i]);
        if (byte >= 0x20 && byte != 0x7F) {
            continue;
        }
        flush(i);
        plain = i + 1;
        switch (byte) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                static const char kHex[] = "0123456789ABCDEF";
                out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
            }
        }
    }
    flush(cp1251.size());
    return out;
}

CheckReport CheckDictionary(std::string_view bytes, const HintMeasure& hint) {
    return Checker(bytes, hint).Run();
}

std::optional<std::string> ReadWholeFile(std::FILE* stream) {
    std::rewind(stream);
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, n);
    }
    if (std::ferror(stream)) {
        return std::nullopt;
    }
    return bytes;
}

std::string_view UpToNul(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<std::pair<std::size_t, std::string_view>> HintLines(std::string_view hint) {
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= hint.size(); ++i) {
        if (i == hint.size() || hint[i] == '\r' || hint[i] == '\n') {
            lines.emplace_back(begin, hint.substr(begin, i - begin));
            if (i + 1 < hint.size() && hint[i] == '\r' && hint[i + 1] == '\n') {
                ++i;
            }
            begin = i + 1;
        }
    }
    return lines;
}

std::string HiddenSlots(std::size_t letters) {
    if (letters <= kMaxShownWordLetters) {
        return {};
    }
    const auto left = [](std::size_t p) { return kSlotLeft + kSlotPitch * static_cast<int>(p); };
    const auto right = [&](std::size_t p) { return left(p) + kUnderlineLength; };
    // Slots are in order left to right, so each kind is one run of them.
    struct Run {
        std::size_t first = 0;
        std::size_t count = 0;
        void Add(std::size_t p) {
            first = count == 0 ? p : first;
            ++count;
        }
        std::string Text() const { return Slots(first, first + count - 1); }
    };
    Run cut, outside, underMisses, underGallows;
    for (std::size_t p = 0; p < letters; ++p) {
        if (left(p) >= kNarrowWindowWidth) {
            outside.Add(p);
        } else if (right(p) > kNarrowWindowWidth) {
            cut.Add(p);
        }
        if (right(p) > kGallowsPostX) {
            underGallows.Add(p);
        } else if (right(p) > kMissLeft) {
            underMisses.Add(p);
        }
    }
    std::string before;
    if (cut.count > 0) {
        before = cut.Text() + (cut.count == 1 ? " обрезана" : " обрезаны") + " краем окна";
    }
    if (outside.count > 0) {
        before += (before.empty() ? "" : ", ") + outside.Text() +
                  (outside.count == 1 ? " не видна" : " не видны");
    }
    const auto lands = [](const Run& run) {
        return run.Text() + (run.count == 1 ? " попадает" : " попадают");
    };
    std::string after;
    if (underMisses.count > 0) {
        after =
            lands(underMisses) + " под столбец промахов (x = " + std::to_string(kMissLeft) + ")";
    }
    if (underGallows.count > 0) {
        after += (after.empty() ? "" : ", ") + lands(underGallows) +
                 " под виселицу (столб на x = " + std::to_string(kGallowsPostX) + ")";
    }
    std::string message = "из " + std::to_string(letters) +
                          " букв не видно на доске целиком: до первого промаха (окно шириной " +
                          std::to_string(kNarrowWindowWidth) + ") " + before;
    if (!after.empty()) {
        message += "; после него " + after;
    }
    return message + "; берите слова до " + std::to_string(kMaxShownWordLetters) + " букв";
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
    const std::string where =
        problem.entry == 0 ? "файл" : "запись " + std::to_string(problem.entry);
    return where + ", байт " + std::to_string(problem.offset) + ": " + problem.message;
}

std::string FormatSummary(const CheckReport& report) {
    return "Записей: " + std::to_string(report.entries) +
           ", проблем: " + std::to_string(report.problems.size());
}

}  // namespace dict
