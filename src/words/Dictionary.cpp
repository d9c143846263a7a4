#include "Dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

char EntryText[kEntryTextSize];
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
}

namespace {

// Copies bytes of `from` up to its NUL or `stop` into `to`, cutting at
// size - 1; returns where copying stopped in `from`.
const char* CopyPiece(const char* from, int stop, char* to, std::size_t size) {
    std::size_t length = 0;
    for (; *from != '\0' && *from != stop; ++from) {
        if (length + 1 < size) {
            to[length++] = *from;
        }
    }
    to[length] = '\0';
    return from;
}

}  // namespace

void SplitEntry() {
    const char* rest = CopyPiece(EntryText, kWordEnd, CurrentWord, kWordSize);
    if (*rest == kWordEnd) {
        ++rest;
    }
    CopyPiece(rest, '\0', CurrentHint, kHintSize);
}
