// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dictionary.h"

#include "EntryWalker.h"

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
    const long position = std::ftell(stream);
    const std::size_t from = position > 0 ? static_cast<std::size_t>(position) : 0;
    // The end of the file is kMaxDictionaryBytes from its start, not from here.
    EntryWalker walker(FileSource(stream), std::numeric_limits<int>::max(), false,
                       kMaxDictionaryBytes - std::min(from, kMaxDictionaryBytes));
    const int count = walker.CountToEndMark();
    if (walker.Unread() > 0) {
        std::fseek(stream, -static_cast<long>(walker.Unread()), SEEK_CUR);
    }
    return count;
}

// Like CountEntries, the end mark (or the end of the file) ends the entries:
// entry k reads as empty when fewer than k - 1 "$" come before it.
void ReadEntry(std::FILE* stream, int k) {
    EntryText[0] = '\0';
    EntryTextLength = 0;
    if (k < 1) {
        return;  // no "$" count ever reaches it
    }
    std::rewind(stream);
    // The first entry the walker gives is entry k, if the file has it.
    EntryWalker walker(FileSource(stream), k, true);
    if (const WalkedEntry* entry = walker.Next(); entry != nullptr) {
        std::memcpy(EntryText, entry->text.data(), entry->text.size());
        EntryTextLength = entry->text.size();
        EntryText[EntryTextLength] = '\0';
    }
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
