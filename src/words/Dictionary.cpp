// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

namespace {

// The stream in blocks, up to kMaxDictionaryBytes from the start of the file:
// past that the file ends for the game, however big or endless it is.
class BlockReader {
  public:
    explicit BlockReader(std::FILE* stream) : stream_(stream) {
        const long position = std::ftell(stream);
        offset_ = position > 0 ? static_cast<std::size_t>(position) : 0;
    }

    // The next block; empty at the end.
    std::string_view Next() {
        if (offset_ >= kMaxDictionaryBytes) {
            return {};
        }
        const std::size_t wanted = std::min(buffer_.size(), kMaxDictionaryBytes - offset_);
        const std::size_t got = std::fread(buffer_.data(), 1, wanted, stream_);
        offset_ += got;
        return {buffer_.data(), got};
    }

    // Moves the stream back over the last `unused` bytes of the block just
    // read, as if reading had stopped before them.
    void PutBack(std::size_t unused) {
        if (unused > 0) {
            std::fseek(stream_, -static_cast<long>(unused), SEEK_CUR);
        }
    }

  private:
    std::FILE* stream_;
    std::size_t offset_ = 0;
    std::array<char, kDictionaryBlockBytes> buffer_;
};

std::size_t Find(std::string_view block, std::size_t from, std::size_t to, char c) {
    const void* at = std::memchr(block.data() + from, c, to - from);
    return at == nullptr ? std::string_view::npos
                         : static_cast<std::size_t>(static_cast<const char*>(at) - block.data());
}

}  // namespace

int CountEntries(std::FILE* stream) {
    std::size_t count = 0;
    BlockReader reader(stream);
    for (std::string_view block = reader.Next(); !block.empty(); block = reader.Next()) {
        const std::size_t endMark = block.find(static_cast<char>(kEndMark));
        const std::string_view entries = block.substr(0, endMark);
        count += static_cast<std::size_t>(std::count(entries.begin(), entries.end(), kEntryEnd));
        if (endMark != std::string_view::npos) {
            reader.PutBack(block.size() - endMark - 1);
            break;
        }
    }
    return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
}

// Like CountEntries, the end mark (or the end of the file) ends the entries, so
// an entry k beyond the count reads as empty.
void ReadEntry(std::FILE* stream, int k) {
    EntryText[0] = '\0';
    EntryTextLength = 0;
    if (k < 1) {
        return;  // no "$" count ever reaches it
    }
    std::rewind(stream);
    BlockReader reader(stream);
    int entry = 1;                    // the entry that starts after the last "$" passed
    int separator = k == 1 ? 0 : -1;  // bytes still to skip unread; -1 while counting
    std::size_t length = 0;
    for (std::string_view block = reader.Next(); !block.empty(); block = reader.Next()) {
        std::size_t i = 0;
        if (separator < 0) {
            // Move past the (k-1)-th "$"; an end mark before it ends the file.
            const std::size_t end = std::min(block.find(static_cast<char>(kEndMark)), block.size());
            while (entry != k) {
                const std::size_t at = Find(block, i, end, static_cast<char>(kEntryEnd));
                if (at == std::string_view::npos) {
                    break;
                }
                ++entry;
                i = at + 1;
            }
            if (entry != k) {
                if (end < block.size()) {
                    return;
                }
                continue;
            }
            separator = kSeparatorLength;
        }
        // The separator's bytes are skipped whatever they are.
        const std::size_t skipped = std::min(static_cast<std::size_t>(separator), block.size() - i);
        separator -= static_cast<int>(skipped);
        i += skipped;
        if (separator > 0) {
            continue;
        }
        // Only the first kMaxEntryBytes bytes are kept, so nothing after them
        // needs reading.
        const std::string_view text = block.substr(i, kMaxEntryBytes - length);
        constexpr char kTextEnds[] = {kEntryEnd, kEndMark, '\0'};
        const std::size_t end = text.find_first_of(kTextEnds);
        const std::size_t taken = std::min(end, text.size());
        std::memcpy(EntryText + length, text.data(), taken);
        length += taken;
        if (end != std::string_view::npos || length == kMaxEntryBytes) {
            break;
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
