// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary file: its buffers and the three reading operations.
//
// Text stays single-byte code page 1251 all the way through; 0xFF is the
// letter я and never an end-of-file mark.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// Fixed name, looked up in the working directory.
inline constexpr const char kDictionaryFileName[] = "descriptor.tvl";

// Buffer sizes, each with room for the terminating NUL.
inline constexpr std::size_t kEntryTextSize = 100;
inline constexpr std::size_t kWordSize = 20;
inline constexpr std::size_t kHintSize = 80;

// The longest entry text, word and hint the buffers hold; longer ones are cut.
inline constexpr std::size_t kMaxEntryBytes = kEntryTextSize - 1;
inline constexpr std::size_t kMaxWordBytes = kWordSize - 1;
inline constexpr std::size_t kMaxHintBytes = kHintSize - 1;

// The game reads at most this many bytes of a dictionary, far beyond any real
// word list, so that a huge or endless file costs no more than this; bytes
// past it do not exist for the game.
inline constexpr std::size_t kMaxDictionaryBytes = std::size_t{16} << 20;

// The reader takes the file in blocks of this many bytes (one read each, not
// a locked call per byte).
inline constexpr std::size_t kDictionaryBlockBytes = std::size_t{64} << 10;

// Layout bytes.
inline constexpr int kEndMark = '!';
inline constexpr int kEntryEnd = '$';
inline constexpr int kWordEnd = '-';
inline constexpr int kSeparatorLength = 2;  // normally CR LF

extern char EntryText[kEntryTextSize];
// Bytes ReadEntry stored in EntryText. The entry may hold NUL bytes, so its
// terminating NUL does not tell where it ends.
extern std::size_t EntryTextLength;
extern char CurrentWord[kWordSize];
extern char CurrentHint[kHintSize];

// What OpenRegularFile reports, beside an errno value of open(2), when the
// path names something that is not a regular file (a FIFO, a device, a
// folder, a socket).
inline constexpr int kNotRegularFile = -1;

// Opens `path` read-only and binary, but only when it is a regular file: it
// is opened without blocking (a FIFO with no writer would wait for ever) and
// checked with fstat before it is read. Returns nullptr on failure and, when
// `failure` is given, stores errno or kNotRegularFile there.
std::FILE* OpenRegularFile(const char* path, int* failure = nullptr);

// Owns an open dictionary stream and closes it when it goes out of scope, so
// that no path through a handler can leave it open.
class DictionaryFile {
  public:
    DictionaryFile() = default;
    explicit DictionaryFile(std::FILE* stream) : stream_(stream) {}
    ~DictionaryFile() { Close(); }
    DictionaryFile(DictionaryFile&& other) noexcept : stream_(other.stream_) {
        other.stream_ = nullptr;
    }
    DictionaryFile& operator=(DictionaryFile&& other) noexcept {
        if (this != &other) {
            Close();
            stream_ = other.stream_;
            other.stream_ = nullptr;
        }
        return *this;
    }
    DictionaryFile(const DictionaryFile&) = delete;
    DictionaryFile& operator=(const DictionaryFile&) = delete;

    std::FILE* get() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

    // Closes the stream now; closing again does nothing.
    void Close();

  private:
    std::FILE* stream_ = nullptr;
};

// Opens the dictionary by its fixed name in the working directory, read-only
// and binary; empty when it is missing, unreadable or not a regular file.
DictionaryFile OpenDictionary();

// Opens the dictionary at `path` by the same rule; `failure` as for
// OpenRegularFile.
DictionaryFile OpenDictionary(const char* path, int* failure = nullptr);

// Number of "$" bytes from the current position up to the first "!" (or the
// end of the file, whichever comes first), leaving the position just after
// the "!". The end of the file is the real one or kMaxDictionaryBytes from
// its start, whichever comes first.
int CountEntries(std::FILE* stream);

// Fills EntryText with entry k (1-based) from the start of the stream. An
// entry beyond the "!" or the end of the file (as for CountEntries) reads as
// empty; an overlong one is cut.
void ReadEntry(std::FILE* stream, int k);

// Fills CurrentWord and CurrentHint from the EntryTextLength bytes of
// EntryText: the word runs to the first "-", the hint is the rest. Without a
// "-" the whole entry is the word and the hint is empty. Each piece is cut to
// fit its buffer. A NUL byte is copied like any other, so the word (read as a
// string) ends at its first NUL while the hint still starts after the "-".
void SplitEntry();

// Where SplitEntry cuts an entry text of `length` bytes.
struct EntryPieces {
    std::size_t wordLength;  // bytes from 0, cut to kMaxWordBytes
    std::size_t hintStart;   // just past the first "-" (or `length`)
    std::size_t hintLength;  // cut to kMaxHintBytes
};
EntryPieces FindPieces(const char* text, std::size_t length);
