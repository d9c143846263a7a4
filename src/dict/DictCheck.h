// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a dictionary file the way the game reads it, streamed: memory
// stays the same whatever the file's size.
#pragma once

#include "Board.h"
#include "DictVerdict.h"
#include "Dictionary.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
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
// check prints this many findings and counts the rest.
inline constexpr int kShownProblems = 100;
// The reader's block, and the head that tells what kind of file it is.
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;
// Words remembered to find repeats; far more than any real dictionary, and
// few enough that a file of millions of tiny entries stays small.
inline constexpr std::size_t kRememberedWords = 200000;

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

// Reads up to `size` bytes into `buffer`: how many, 0 at the end, or -1 on a
// failure with errno set.
using ByteSource = std::function<long long(char* buffer, std::size_t size)>;
ByteSource StringSource(std::string_view bytes);

// One entry the game counts, as ReadEntry and SplitEntry give it.
struct StreamedEntry {
    int number = 0;
    std::size_t start = 0;      // offset of its first byte
    std::size_t rawLength = 0;  // bytes up to the "$", "!" or end, uncut
    std::string text;           // EntryText: at most kMaxEntryBytes
    std::string separator;      // the bytes skipped after the "$" before it (entry 2 on)
    EntryPieces pieces{};

    std::string_view Word() const { return std::string_view(text).substr(0, pieces.wordLength); }
    std::string_view Hint() const {
        return std::string_view(text).substr(pieces.hintStart, pieces.hintLength);
    }
};

// The file as a whole, once every entry has been read.
struct StreamSummary {
    std::size_t size = 0;                        // bytes read: at most the game's limit
    bool overLimit = false;                      // the file goes on past the limit
    std::size_t endMark = std::string::npos;     // offset of the first "!"
    long long afterEndMark = 0;                  // "$" after it
    int entries = 0;                             // as the game counts them
    std::size_t unclosedAt = std::string::npos;  // text after the last "$" that no "$" closes
    std::string unclosed;                        // its first bytes
    int readError = 0;                           // errno of a failed read, else 0
};

// The game's reader over a stream of bytes, one entry at a time, up to the
// game's read limit.
class DictionaryStream {
  public:
    explicit DictionaryStream(ByteSource source, std::size_t limit = kMaxDictionaryBytes);

    // The file's first bytes (a block, or the whole file if smaller), to tell
    // what kind of file it is before any entry is read.
    std::string_view Head();
    // The next entry in the game's order; false after the last.
    bool Next(StreamedEntry& entry);
    // Valid once Next has given false.
    const StreamSummary& Summary() const { return summary_; }

  private:
    struct Live {
        StreamedEntry entry;
        bool open = false;
    };
    bool Fill();
    void Step(char byte);
    void Finish();
    void Close(std::size_t count);

    ByteSource source_;
    std::size_t limit_;
    std::vector<char> block_;
    std::size_t blockPos_ = 0;
    std::size_t blockLength_ = 0;
    bool headRead_ = false;
    bool atEnd_ = false;
    bool finished_ = false;
    std::size_t pos_ = 0;
    int dollars_ = 0;
    bool ended_ = false;
    std::deque<Live> live_;  // by number: entries started or about to start
    std::deque<StreamedEntry> ready_;
    StreamSummary summary_;
};

struct CheckTotals {
    int entries = 0;  // as the game counts them
    long long errors = 0;
    long long warnings = 0;
    bool sourceText = false;        // a UTF-8 text: nothing else was checked
    bool duplicatesCapped = false;  // more than kRememberedWords words
    int readError = 0;              // errno of a failed read
};

// Reads a dictionary as the game does and hands every finding to `sink` in
// file order. Findings after about the first `messagesWanted` (whole entries
// at a time) come without their message.
CheckTotals CheckStream(const ByteSource& source, const HintMeasure& hint,
                        const std::function<void(const Problem&)>& sink,
                        long long messagesWanted = std::numeric_limits<long long>::max());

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
std::string HiddenLetters(const std::string& word, std::size_t letters);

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
