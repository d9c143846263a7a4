#include "DictBuild.h"

#include "DictCodec.h"
#include "Dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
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

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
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
    explicit Builder(const HintWidthFunction& hintWidth) : hintWidth_(hintWidth) {}

    BuildResult Run(std::string_view source) {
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

        if (hintWidth_) {
            const int width = hintWidth_(hintBytes);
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
            if (const auto byte = ToCp1251(c)) {
                bytes += static_cast<char>(*byte);
            } else if (reported.find(c) == std::u32string::npos) {
                reported += c;
                Error(SourceIssue::NotInCodePage, number,
                      std::string("в ") + where + " символ «" + Utf8({&c, 1}) + "» (" +
                          CodePoint(c) + "), которого нет в кодировке 1251");
            }
        }
        return bytes;
    }

    // Reads what we are about to write with the game's reader. Everything it
    // could object to has been refused above, so anything but the warnings
    // already given means this builder is wrong: refuse rather than write it.
    void Recheck() {
        struct Closer {
            void operator()(std::FILE* f) const { std::fclose(f); }
        };
        std::unique_ptr<std::FILE, Closer> stream(std::tmpfile());
        if (!stream ||
            std::fwrite(dictionary_.data(), 1, dictionary_.size(), stream.get()) !=
                dictionary_.size() ||
            std::fflush(stream.get()) != 0) {
            Error(SourceIssue::Unreadable, 0,
                  "не удалось проверить собранный словарь: нет временного файла");
            return;
        }
        const CheckReport report = CheckDictionary(stream.get(), {});
        for (const Problem& problem : report.problems) {
            if (problem.kind == ProblemKind::TooManyEntries) {
                continue;
            }
            const int line = problem.entry >= 1 && problem.entry <= entries_
                                 ? entryLines_[static_cast<std::size_t>(problem.entry) - 1]
                                 : 0;
            Error(SourceIssue::Unreadable, line,
                  "внутренняя ошибка, собранный словарь не прошёл проверку: " +
                      FormatProblem(problem));
        }
    }

    const HintWidthFunction& hintWidth_;
    BuildResult result_;
    std::string dictionary_;
    int entries_ = 0;
    std::vector<int> entryLines_;
    std::map<std::string, int> lineOf_;
};

}  // namespace

BuildResult BuildDictionary(std::string_view utf8Source, const HintWidthFunction& hintWidth) {
    return Builder(hintWidth).Run(utf8Source);
}

std::string FormatSourceMessage(const SourceMessage& message) {
    if (message.line == 0) {
        return message.message;
    }
    return "строка " + std::to_string(message.line) + ": " + message.message;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return "не удалось создать временный файл " + temporary + ": " + std::strerror(errno);
    }
    const auto fail = [&](const char* what) {
        const std::string message =
            std::string(what) + " " + temporary + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return message;
    };

    // mkstemp makes the file private; give it the mode any new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        return fail("не удалось задать права файла");
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("не удалось записать");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return fail("не удалось записать");
    }
    if (::close(fd) != 0) {
        const std::string message =
            "не удалось записать " + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return message;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string message = "не удалось записать " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return message;
    }
    return {};
}

}  // namespace dict
