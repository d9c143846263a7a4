// Checking a dictionary file the way the game reads it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

// Limits of the game's buffers, NUL excluded.
inline constexpr std::size_t kMaxEntryBytes = 99;
inline constexpr std::size_t kMaxWordBytes = 19;
inline constexpr std::size_t kMaxHintBytes = 79;
// The historical ceiling of the format.
inline constexpr int kMaxEntries = 127;
// Width of the hint line in the window, in pixels.
inline constexpr int kHintLineWidth = 237;

enum class ProblemKind {
    Utf8Text,        // the file looks like UTF-8, not code page 1251
    NoEntries,       // the game counts no entry at all
    NoEndMark,       // no "!" in the file
    UnclosedText,    // text before the "!" (or the end) that no "$" closes
    AfterEndMark,    // "$" after the first "!": entries the game never reads
    TooManyEntries,  // more than kMaxEntries
    BadSeparator,    // the two bytes after a "$" are not CR LF
    NoHyphen,        // an entry without "-"
    EntryTooLong,    // over kMaxEntryBytes
    WordTooLong,     // over kMaxWordBytes
    HintTooLong,     // over kMaxHintBytes
    NoKey,           // a byte in the word that no key delivers
    EmptyWord,       // the word is empty
    DuplicateWord,   // the same word as an earlier entry
    HintTooWide,     // a hint line wider than kHintLineWidth
};

struct Problem {
    ProblemKind kind;
    int entry;            // 1-based entry number as the game numbers it; 0 for the whole file
    std::size_t offset;   // byte offset in the file
    std::string message;  // Russian, UTF-8, without the location
};

struct CheckReport {
    int entries = 0;                // as the game counts them
    std::vector<Problem> problems;  // in file order
};

// Width in pixels of one hint line given as code page 1251 bytes. An empty
// function skips the width check.
using HintWidthFunction = std::function<int(std::string_view line)>;

// Reads the dictionary in `stream` (binary, any position) with the game's own
// reader and reports every problem.
CheckReport CheckDictionary(std::FILE* stream, const HintWidthFunction& hintWidth);

// "запись 3, байт 57: <message>", or "файл, байт 120: <message>" for the whole file.
std::string FormatProblem(const Problem& problem);
// "Записей: 120, проблем: 0".
std::string FormatSummary(const CheckReport& report);

// Code page 1251 text as UTF-8 on one line: CR, LF, tab and other control
// bytes become \r, \n, \t and \xNN.
std::string Printable(std::string_view cp1251);

// What keeps the player from finding every letter of `word` (code page
// 1251): the bytes no key delivers, each named once with the way out where
// there is one ("«ё» (пишите «е»)"). Empty when every letter has its key.
std::string MissingKeys(std::string_view word);

// A byte as it is named in messages: a letter in «», control bytes by name.
std::string DescribeByte(unsigned char byte);

}  // namespace dict
