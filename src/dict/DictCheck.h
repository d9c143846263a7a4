// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a dictionary file the way the game reads it, through the game's
// own entry walker: memory stays the same whatever the file's size.
#pragma once

#include "DictVerdict.h"
#include "Dictionary.h"
#include "EntryWalker.h"

#include <cstddef>
#include <functional>
#include <limits>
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

struct Problem {
    Finding kind;
    int entry;            // 1-based entry number as the game numbers it; 0 for the whole file
    std::size_t offset;   // byte offset in the file
    std::string message;  // Russian, UTF-8, without the location
};

// How the hint line lays out a hint (code page 1251 bytes, as the game's
// buffer holds it): the size of the text in pixels, lines as the label
// breaks them, and how many lines it shows whole. An empty `size` skips the
// width and height checks.
struct HintSize {
    int width = 0;
    int height = 0;
};
struct HintMeasure {
    std::function<HintSize(std::string_view cp1251)> size;
    int lines = 0;
};

struct CheckTotals {
    int entries = 0;  // as the game counts them
    long long errors = 0;
    long long warnings = 0;
    bool notDictionary = false;     // no dictionary at all: nothing else was checked
    bool duplicatesCapped = false;  // more than kRememberedWords words
    int readError = 0;              // errno of a failed read
};

// Reads a dictionary as the game does and hands every finding to `sink` in
// file order. Findings after about the first `messagesWanted` (whole entries
// at a time) come without their message. With `lineOf` (entry k's line at
// k - 1) an entry another finding refers to is named by its line of the word
// list, as build names it.
CheckTotals CheckStream(const ByteSource& source, const HintMeasure& hint,
                        const std::function<void(const Problem&)>& sink,
                        long long messagesWanted = std::numeric_limits<long long>::max(),
                        const std::vector<int>* lineOf = nullptr);

struct CheckReport {
    int entries = 0;
    long long errors = 0;
    long long warnings = 0;
    std::vector<Problem> problems;  // in file order
};
// Every finding in the bytes of a whole dictionary file.
CheckReport CheckDictionary(std::string_view bytes, const HintMeasure& hint);

// Valid UTF-8 with at least one multi-byte character: almost never true of
// code page 1251 text with letters in it. `cut` says the bytes may end in the
// middle of a character.
bool LooksLikeUtf8(std::string_view bytes, bool cut);
// True when the file starts with a byte order mark and holds NUL bytes, as
// UTF-16 text does.
bool LooksLikeUtf16(std::string_view head);
// UTF-16 text without a byte order mark, by where its zero bytes fall.
bool LooksLikeUnmarkedUtf16(std::string_view head);
// Many control bytes in `head`: a program, a picture or an archive, not text.
bool LooksBinary(std::string_view head);

// What a file is that is no dictionary at all, and what to do with it: the
// one fault check and list say of it, in the same words.
struct FileFault {
    Finding finding;
    std::string message;
};
// From the file's first block (`head`, a whole block when `cut`): an empty
// file, UTF-16 or UTF-8 text, or no text at all.
std::optional<FileFault> FaultOfHead(std::string_view head, bool cut);
// Lines that end in "$", for at least half the text and more than the
// "word - hint" lines (a spaced hyphen or a tab first) that do not: a
// dictionary, in whatever encoding an editor saved it, its hyphens spaced
// or not.
// `givenAsDictionary`: for check and list; build, given a word list, takes
// a "word - hint" line ending in "$" for a list line with a "$" in its hint.
bool LooksLikeDictionaryText(std::string_view text, bool givenAsDictionary = true);
// More than half the lines of "word - hint" (or with a tab): a word list,
// whatever encoding it is in.
bool LooksLikeListText(std::string_view text);
// From how reading it ended: lines of "word - hint" with no "$", a word list
// saved in code page 1251.
bool LooksLikeWindows1251List(const WalkSummary& file);
// A "!" inside the text after the last "$" with a "$" after it: it cuts that
// entry and hides every one after it.
bool EndMarkCutsAnEntry(const WalkSummary& file);

// The bytes up to the first NUL: what the game takes of a word or hint.
std::string_view UpToNul(std::string_view bytes);

// The location and the message of a finding, on one line.
std::string FormatProblem(const Problem& problem);

// Code page 1251 text as UTF-8 on one line: CR, LF, tab and other control
// bytes become \r, \n, \t and \xNN.
std::string Printable(std::string_view cp1251);

// What keeps the player from finding every letter of `word` (code page
// 1251): the bytes no key delivers, each named once with the way out where
// there is one. Empty when every letter has its key.
std::string MissingKeys(std::string_view word);

// Why a word of `letters` letters cannot be seen whole on the board, in the
// player's terms; empty when it fits. `word` is the word, quoted.
std::string HiddenLetters(const std::string& word, std::size_t letters, bool onlyLetters = true);

// The lines of a hint as the hint line shows them: CR LF and a lone LF each
// break it. Each line with its offset in the hint.
std::vector<std::pair<std::size_t, std::string_view>> HintLines(std::string_view hint);

// UTF-8 text (a path, a line of a source) for a message: control characters
// (C0, DEL, C1) and the bidirectional controls escaped, bytes that are not
// UTF-8 as \xNN, so that nothing in it can act on the terminal.
std::string EscapeUtf8(std::string_view text);

// Quoted for a message: «…», control bytes escaped; a long text cut to its
// start.
std::string Quoted(std::string_view cp1251);
std::string Snippet(std::string_view cp1251);

}  // namespace dict
