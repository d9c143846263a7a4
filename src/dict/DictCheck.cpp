#include "DictCheck.h"

#include "DictCodec.h"
#include "Dictionary.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace dict {

namespace {

std::string ReadAll(std::FILE* stream) {
    std::rewind(stream);
    std::string bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, n);
    }
    return bytes;
}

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

// The lines of a hint: CR LF, a lone CR and a lone LF each break it.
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

class Checker {
  public:
    Checker(std::FILE* stream, const HintWidthFunction& hintWidth)
        : stream_(stream), hintWidth_(hintWidth), bytes_(ReadAll(stream)) {}

    CheckReport Run() {
        endMark_ = bytes_.find(static_cast<char>(kEndMark));
        const std::size_t entriesEnd = endMark_ == std::string::npos ? bytes_.size() : endMark_;
        for (std::size_t i = 0; i < entriesEnd; ++i) {
            if (bytes_[i] == kEntryEnd) {
                dollars_.push_back(i);
            }
        }

        std::rewind(stream_);
        report_.entries = CountEntries(stream_);

        // Both passes see the same bytes unless the file changed in between;
        // never look for an entry the raw pass did not find.
        located_ = std::min(report_.entries, static_cast<int>(dollars_.size()));

        CheckFile();
        for (int k = 1; k <= located_; ++k) {
            CheckEntry(k);
        }
        std::stable_sort(report_.problems.begin(), report_.problems.end(),
                         [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
        return std::move(report_);
    }

  private:
    void Add(ProblemKind kind, int entry, std::size_t offset, std::string message) {
        report_.problems.push_back(Problem{kind, entry, offset, std::move(message)});
    }

    // Where ReadEntry starts entry k: byte 0, or two bytes past the (k-1)-th
    // "$", whatever those two bytes are.
    std::size_t EntryStart(int k) const {
        if (k == 1) {
            return 0;
        }
        return std::min(dollars_[static_cast<std::size_t>(k) - 2] + 1 + kSeparatorLength,
                        bytes_.size());
    }

    // Entry k uncut, as ReadEntry would read it without its buffer limit.
    std::string_view EntryAt(std::size_t start) const {
        std::size_t end = bytes_.find_first_of("$!", start);
        if (end == std::string::npos) {
            end = bytes_.size();
        }
        return std::string_view(bytes_).substr(start, end - start);
    }

    void CheckFile() {
        const int n = report_.entries;
        if (LooksLikeUtf8(bytes_)) {
            Add(ProblemKind::Utf8Text, 0, 0,
                "файл, похоже, в UTF-8, а игра читает кодировку 1251: запишите слова текстом "
                "«слово - подсказка» и соберите словарь командой build");
        }
        if (n == 0) {
            Add(ProblemKind::NoEntries, 0, 0, "игра не находит ни одной записи: нет «$» до «!»");
        }
        if (endMark_ == std::string::npos) {
            Add(ProblemKind::NoEndMark, 0, bytes_.size(),
                "нет завершающего «!» после последней записи");
        } else {
            const auto later = std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(endMark_),
                                          bytes_.end(), static_cast<char>(kEntryEnd));
            if (later > 0) {
                Add(ProblemKind::AfterEndMark, 0, endMark_,
                    "на этом «!» игра кончает словарь, а после него ещё " + std::to_string(later) +
                        " «$»: эти записи игра не увидит (нет ли «!» в подсказке?)");
            }
        }

        // What lies between the last "$" and the end of the entries: nothing,
        // or line breaks and spaces, or an entry the game never counts.
        const std::size_t tailStart = dollars_.empty() ? 0 : dollars_.back() + 1;
        const std::size_t tailEnd = endMark_ == std::string::npos ? bytes_.size() : endMark_;
        for (std::size_t i = tailStart; i < tailEnd; ++i) {
            if (!IsBlank(static_cast<unsigned char>(bytes_[i]))) {
                Add(ProblemKind::UnclosedText, n + 1, i,
                    "текст " + Snippet(std::string_view(bytes_).substr(i, tailEnd - i)) +
                        " не закрыт «$»: игра эту запись не видит");
                break;
            }
        }

        if (located_ > kMaxEntries) {
            Add(ProblemKind::TooManyEntries, kMaxEntries + 1, EntryStart(kMaxEntries + 1),
                "записей " + std::to_string(n) + ", а словарь рассчитан самое большее на " +
                    std::to_string(kMaxEntries));
        }
    }

    void CheckEntry(int k) {
        const std::size_t start = EntryStart(k);
        const std::string_view raw = EntryAt(start);

        // The game's own view of the entry.
        ReadEntry(stream_, k);
        SplitEntry();
        const std::string word(CurrentWord);
        const std::string hint(CurrentHint);

        if (k > 1) {
            const std::size_t separator = dollars_[static_cast<std::size_t>(k) - 2] + 1;
            const std::string_view bytes =
                std::string_view(bytes_).substr(separator, kSeparatorLength);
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

        // Letters the player must find: the word as far as the game's buffer holds it.
        const std::string_view played = rawWord.substr(0, kMaxWordBytes);
        if (const std::string missing = MissingKeys(played); !missing.empty()) {
            std::size_t first = 0;
            while (IsKeyLetter(static_cast<unsigned char>(played[first]))) {
                ++first;
            }
            std::string message =
                "слово " + Quoted(played) + " не отгадать: нет клавиши для " + missing;
            if (played[0] == '\r' || played[0] == '\n') {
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

        if (hintWidth_) {
            for (const auto& [at, line] : HintLines(hint)) {
                const int width = hintWidth_(line);
                if (width > kHintLineWidth) {
                    Add(ProblemKind::HintTooWide, k, hintStart + at,
                        "подсказка " + Snippet(line) + " шириной " + std::to_string(width) +
                            " пикселей не помещается в строку подсказки (" +
                            std::to_string(kHintLineWidth) + ")");
                }
            }
        }
    }

    std::FILE* stream_;
    const HintWidthFunction& hintWidth_;
    const std::string bytes_;
    std::size_t endMark_ = std::string::npos;
    std::vector<std::size_t> dollars_;  // every "$" before the first "!"
    int located_ = 0;                   // entries found by both passes
    std::map<std::string, int> firstEntryOf_;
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

CheckReport CheckDictionary(std::FILE* stream, const HintWidthFunction& hintWidth) {
    return Checker(stream, hintWidth).Run();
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
