// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

char EntryText[kEntryTextSize];
std::size_t EntryTextLength = 0;
char CurrentWord[kWordSize];
char CurrentHint[kHintSize];

std::FILE* OpenRegularFile(const char* path, int* failure) {
    int error = 0;
    std::FILE* stream = nullptr;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
    } else {
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            error = errno;
        } else if (!S_ISREG(status.st_mode)) {
            error = kNotRegularFile;
        } else {
            // Reading a regular file never blocks, but the flag would stay on
            // the descriptor: clear it so the stream behaves as fopen's.
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0) {
                ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            }
            stream = ::fdopen(fd, "rb");
            if (stream == nullptr) {
                error = errno;
            }
        }
        if (stream == nullptr) {
            ::close(fd);
        }
    }
    if (failure != nullptr) {
        *failure = error;
    }
    return stream;
}

void DictionaryFile::Close() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
}

DictionaryFile OpenDictionary() {
    return OpenDictionary(kDictionaryFileName);
}

DictionaryFile OpenDictionary(const char* path, int* failure) {
    return DictionaryFile(OpenRegularFile(path, failure));
}

int CountEntries(std::FILE* stream) {
    int count = 0;
    // fgetc returns the byte as unsigned char widened to int, so 0xFF is a
    // letter and only EOF (negative) ends the file.
    for (int c = std::fgetc(stream); c != EOF && c != kEndMark; c = std::fgetc(stream)) {
        // Saturates rather than overflows on a file of billions of "$".
        if (c == kEntryEnd && count < std::numeric_limits<int>::max()) {
            ++count;
        }
    }
    return count;
}

// Like CountEntries, the end mark (or the end of the file) ends the entries, so
// an entry k beyond the count reads as empty.
void ReadEntry(std::FILE* stream, int k) {
    EntryText[0] = '\0';
    EntryTextLength = 0;
    std::rewind(stream);
    if (k != 1) {
        // Move past the (k-1)-th "$" and its separator.
        int entry = 1;
        while (entry != k) {
            const int c = std::fgetc(stream);
            if (c == EOF || c == kEndMark) {
                return;
            }
            if (c == kEntryEnd) {
                ++entry;
            }
        }
        for (int i = 0; i < kSeparatorLength; ++i) {
            if (std::fgetc(stream) == EOF) {
                return;
            }
        }
    }
    std::size_t length = 0;
    for (int c = std::fgetc(stream); c != EOF && c != kEntryEnd && c != kEndMark;
         c = std::fgetc(stream)) {
        if (length + 1 < kEntryTextSize) {
            EntryText[length++] = static_cast<char>(c);
        }
    }
    EntryText[length] = '\0';
    EntryTextLength = length;
}

EntryPieces FindPieces(const char* text, std::size_t length) {
    const void* hyphen = std::memchr(text, kWordEnd, length);
    const std::size_t wordEnd =
        hyphen == nullptr ? length
                          : static_cast<std::size_t>(static_cast<const char*>(hyphen) - text);
    const std::size_t hintStart = hyphen == nullptr ? length : wordEnd + 1;
    return EntryPieces{std::min(wordEnd, kMaxWordBytes), hintStart,
                       std::min(length - hintStart, kMaxHintBytes)};
}

void SplitEntry() {
    const std::size_t length = std::min(EntryTextLength, kMaxEntryBytes);
    const EntryPieces pieces = FindPieces(EntryText, length);
    std::memcpy(CurrentWord, EntryText, pieces.wordLength);
    CurrentWord[pieces.wordLength] = '\0';
    std::memcpy(CurrentHint, EntryText + pieces.hintStart, pieces.hintLength);
    CurrentHint[pieces.hintLength] = '\0';
}

DictionaryScan ScanDictionary(std::string_view bytes) {
    DictionaryScan scan;
    scan.endMark = bytes.find(static_cast<char>(kEndMark));
    const std::size_t entriesEnd = std::min(scan.endMark, bytes.size());
    for (std::size_t i = 0; i < entriesEnd; ++i) {
        if (bytes[i] == kEntryEnd) {
            scan.entryEnds.push_back(i);
        }
    }
    scan.entries.reserve(scan.entryEnds.size());
    for (std::size_t k = 0; k < scan.entryEnds.size(); ++k) {
        ScannedEntry entry{};
        // Entry 1 from byte 0; every later one after the "$" before it and the
        // two bytes skipped unread, whatever they are.
        entry.start =
            k == 0 ? 0 : std::min(scan.entryEnds[k - 1] + 1 + kSeparatorLength, bytes.size());
        // Like ReadEntry, the "$" or the end mark ends the text.
        std::size_t end = entry.start;
        while (end < bytes.size() && bytes[end] != kEntryEnd && bytes[end] != kEndMark) {
            ++end;
        }
        entry.rawLength = end - entry.start;
        entry.text = bytes.substr(entry.start, std::min(entry.rawLength, kMaxEntryBytes));
        const EntryPieces pieces = FindPieces(entry.text.data(), entry.text.size());
        entry.word = entry.text.substr(0, pieces.wordLength);
        entry.hint = entry.text.substr(pieces.hintStart, pieces.hintLength);
        scan.entries.push_back(entry);
    }
    return scan;
}
