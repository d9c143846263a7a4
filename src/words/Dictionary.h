// The dictionary file: its buffers and the three reading operations.
//
// Text stays single-byte code page 1251 all the way through; 0xFF is the
// letter я and never an end-of-file mark.
#pragma once

#include <cstddef>
#include <cstdio>

// Fixed name, looked up in the working directory.
inline constexpr const char kDictionaryFileName[] = "descriptor.tvl";

// Buffer sizes, each with room for the terminating NUL.
inline constexpr std::size_t kEntryTextSize = 100;
inline constexpr std::size_t kWordSize = 20;
inline constexpr std::size_t kHintSize = 80;

// Layout bytes.
inline constexpr int kEndMark = '!';
inline constexpr int kEntryEnd = '$';
inline constexpr int kWordEnd = '-';
inline constexpr int kSeparatorLength = 2;  // normally CR LF

extern char EntryText[kEntryTextSize];
extern char CurrentWord[kWordSize];
extern char CurrentHint[kHintSize];

// Opens the dictionary read-only and binary; nullptr when it is missing or
// unreadable. The caller closes it with std::fclose.
std::FILE* OpenDictionary();

// Number of "$" bytes from the current position up to the first "!" (or the
// end of the file, whichever comes first).
int CountEntries(std::FILE* stream);

// Fills EntryText with entry k (1-based) from the start of the stream. An
// entry beyond the "!" or the end of the file reads as empty; an overlong one
// is cut.
void ReadEntry(std::FILE* stream, int k);

// Fills CurrentWord and CurrentHint from EntryText: the word runs to the
// first "-", the hint is the rest. Without a "-" the whole entry is the word
// and the hint is empty. Each piece is cut to fit its buffer.
void SplitEntry();
