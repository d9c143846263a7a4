// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a dictionary file the way the game reads it.
#pragma once

#include "Board.h"
#include "Dictionary.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dict {

// The limits of the game's buffers (kMaxEntryBytes, kMaxWordBytes,
// kMaxHintBytes) are the reader's own, from Dictionary.h.
using ::kMaxEntryBytes;
using ::kMaxHintBytes;
using ::kMaxWordBytes;

// The historical ceiling of the format.
inline constexpr int kMaxEntries = 127;
// The longest word the board shows whole before and after the first miss.
inline constexpr auto kMaxShownWordLetters = static_cast<std::size_t>(kWholeSlots);

enum class ProblemKind {
    Utf8Text,          // the file looks like UTF-8, not code page 1251
    ByteOrderMark,     // the file starts with a UTF-8 or UTF-16 byte order mark
    NoEntries,         // the game counts no entry at all
    NoEndMark,         // no "!" in the file
    UnclosedText,      // text before the "!" (or the end) that no "$" closes
    AfterEndMark,      // "$" after the first "!": entries the game never reads
    TooManyEntries,    // more than kMaxEntries
    BadSeparator,      // the two bytes after a "$" are not CR LF
    NoHyphen,          // an entry without "-"
    EntryTooLong,      // over kMaxEntryBytes
    WordTooLong,       // over kMaxWordBytes
    HintTooLong,       // over kMaxHintBytes
    NoKey,             // a byte in the word that no key delivers
    EmptyWord,         // the word is empty
    DuplicateWord,     // the same word as an earlier entry
    NulByte,           // a 0x00 byte, where the game's word or hint ends
    HintTooWide,       // a hint line wider than the hint line
    HintTooManyLines,  // more lines than the hint line shows
    WordTooWide,       // more than kMaxShownWordLetters letters: the board hides some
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

// How the hint line shows a hint: the widths in pixels of lines given as
// code page 1251 bytes (measured together, since a big file has hundreds of
// thousands), and how many lines it shows whole. An empty `widths` skips both
// checks.
struct HintMeasure {
    std::function<std::vector<int>(const std::vector<std::string_view>& lines)> widths;
    int lines = 0;
};

// Reads the bytes of a whole dictionary file as the game's reader does, in
// one pass, and reports every problem.
CheckReport CheckDictionary(std::string_view bytes, const HintMeasure& hint);

// Every byte of `stream` from its start, or nullopt when reading fails.
std::optional<std::string> ReadWholeFile(std::FILE* stream);

// The bytes up to the first NUL: what the game takes of a word or hint.
std::string_view UpToNul(std::string_view bytes);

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

// Why a word of `letters` letters cannot be seen whole on the board (which
// slots the window's edge cuts or hides before the first miss, and which run
// under the miss column and the gallows after it); empty when it fits.
std::string HiddenSlots(std::size_t letters);

// The lines of a hint: CR LF, a lone CR and a lone LF each break it. Each
// line with its offset in the hint.
std::vector<std::pair<std::size_t, std::string_view>> HintLines(std::string_view hint);

// UTF-8 text (a path, a line of a source) for a message: control characters
// (C0, DEL, C1) and the bidirectional controls escaped, bytes that are not
// UTF-8 as \xNN, so that nothing in it can act on the terminal.
std::string EscapeUtf8(std::string_view text);

}  // namespace dict
