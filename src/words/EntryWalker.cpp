// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryWalker.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

bool IsBlank(char byte) {
    return byte == '\r' || byte == '\n' || byte == ' ' || byte == '\t';
}

long long ReadRetrying(const ByteSource& source, char* buffer, std::size_t size) {
    long long n = 0;
    do {
        n = source(buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

ByteSource StringSource(std::string_view bytes) {
    return [bytes, pos = std::size_t{0}](char* buffer, std::size_t size) mutable -> long long {
        const std::size_t n = std::min(size, bytes.size() - pos);
        std::memcpy(buffer, bytes.data() + pos, n);
        pos += n;
        return static_cast<long long>(n);
    };
}

ByteSource FileSource(std::FILE* stream) {
    return [stream](char* buffer, std::size_t size) -> long long {
        const std::size_t n = std::fread(buffer, 1, size, stream);
        if (n == 0 && std::ferror(stream)) {
            return -1;
        }
        return static_cast<long long>(n);
    };
}

EntryWalker::EntryWalker(ByteSource source, int first, bool oneMore, std::size_t limit)
    : source_(std::move(source)), first_(first), oneMore_(oneMore), limit_(limit) {
    pending_.reserve(4);
    ready_.reserve(4);
    if (first_ <= 1) {
        pending_.emplace_back();  // entry 1 starts at the first byte
        pending_.back().number = 1;
    }
}

bool EntryWalker::Fill() {
    if (atEnd_) {
        return false;
    }
    offset_ += length_;
    length_ = 0;
    at_ = 0;
    nextDollar_ = nextEndMark_ = kUnknown;
    const long long n = ReadAt(0);
    if (n <= 0) {
        return false;
    }
    length_ = static_cast<std::size_t>(n);
    return true;
}

long long EntryWalker::ReadAt(std::size_t at) {
    const std::size_t room = std::min(kDictionaryBlockBytes - at, limit_ - offset_ - at);
    const long long n = room == 0 ? 0 : ReadRetrying(source_, block_.data() + at, room);
    if (n <= 0) {
        summary_.readError = n < 0 ? (errno != 0 ? errno : EIO) : 0;
        atEnd_ = true;
    }
    return n;
}

std::string_view EntryWalker::Head() {
    if (!headRead_) {
        headRead_ = true;
        // A short read is filled up, so that the head is a whole block
        // wherever the file has one.
        Fill();
        while (!atEnd_ && length_ < kDictionaryBlockBytes && offset_ + length_ < limit_) {
            const long long n = ReadAt(length_);
            if (n <= 0) {
                break;
            }
            length_ += static_cast<std::size_t>(n);
        }
    }
    return {block_.data(), length_};
}

// Takes the bytes up to the next "$" or "!" of the block, and that byte.
bool EntryWalker::Step() {
    if (at_ == length_ && !Fill()) {
        return false;
    }
    const auto next = [&](std::size_t& cached, char byte) {
        if (cached == kUnknown || cached < at_) {
            const void* found = std::memchr(block_.data() + at_, byte, length_ - at_);
            cached =
                found == nullptr
                    ? length_
                    : static_cast<std::size_t>(static_cast<const char*>(found) - block_.data());
        }
        return cached;
    };
    const std::size_t end = std::min(next(nextDollar_, kEntryEnd), next(nextEndMark_, kEndMark));
    Plain(at_, end);
    at_ = end;
    if (end < length_) {
        Terminator(end, block_[end]);
        at_ = end + 1;
    }
    return true;
}

// Bytes [from, to) of the block, none of them "$" or "!".
void EntryWalker::Plain(std::size_t from, std::size_t to) {
    const std::size_t begin = offset_ + from;
    const std::size_t end = offset_ + to;
    for (Pending& entry : pending_) {
        for (std::size_t i = std::max(begin, entry.separatorStart); i < std::min(end, entry.start);
             ++i) {
            entry.separator[entry.separatorLength++] = block_[i - offset_];
        }
        const std::size_t textBegin = std::max(begin, entry.start);
        if (textBegin < end) {
            entry.rawLength += end - textBegin;
            // Only the first kMaxEntryBytes are kept.
            const std::size_t taken = std::min(end - textBegin, kMaxEntryBytes - entry.length);
            std::memcpy(entry.text.data() + entry.length, block_.data() + (textBegin - offset_),
                        taken);
            entry.length += taken;
        }
    }
    // The tail is only worth its cost to a walk of every entry.
    if (ended_ || first_ > 1) {
        return;
    }
    std::size_t i = from;
    if (summary_.tailAt == std::string::npos) {
        while (i < to && IsBlank(block_[i])) {
            ++i;
        }
        if (i == to) {
            return;
        }
        summary_.tailAt = offset_ + i;
    }
    constexpr std::size_t kTailBytes = 21;
    const std::size_t room = kTailBytes - std::min(kTailBytes, summary_.tail.size());
    summary_.tail.append(block_.data() + i, std::min(room, to - i));
}

void EntryWalker::Terminator(std::size_t index, char byte) {
    const std::size_t at = offset_ + index;
    for (Pending& entry : pending_) {
        if (at >= entry.separatorStart && at < entry.start) {
            entry.separator[entry.separatorLength++] = byte;  // skipped unread all the same
        }
    }
    if (byte == kEndMark && !ended_) {
        ended_ = true;
        summary_.endMark = at;
    } else if (byte == kEntryEnd && ended_) {
        ++summary_.afterEndMark;
    } else if (byte == kEntryEnd) {
        ++dollars_;
        summary_.tailAt = std::string::npos;
        summary_.tail.clear();
    }
    // The byte ends the text of every entry that has started.
    std::size_t started = 0;
    while (started < pending_.size() && pending_[started].start <= at) {
        Close(pending_[started++]);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(started));
    if (byte == kEntryEnd && !ended_ && dollars_ + 1 >= first_) {
        // The next entry starts after the bytes skipped unread.
        Pending& entry = pending_.emplace_back();
        entry.number = dollars_ + 1;
        entry.separatorStart = at + 1;
        entry.start = at + 1 + kSeparatorLength;
    }
}

// Only entries the count reaches are given (and the one after it if asked):
// past the end mark no "$" is counted.
void EntryWalker::Close(Pending& entry) {
    if (entry.number <= dollars_ || (oneMore_ && entry.number == dollars_ + 1)) {
        ready_.push_back(entry);
    }
}

void EntryWalker::Finish() {
    finished_ = true;
    summary_.size = offset_ + length_;
    summary_.entries = dollars_;
    if (summary_.size == limit_ && summary_.readError == 0) {
        // Past the limit the file does not exist for the game; one more byte
        // tells whether there is any.
        char probe = 0;
        summary_.overLimit = ReadRetrying(source_, &probe, 1) > 0;
    }
    // Entries still open end with the file; one whose start lies past the
    // end starts at the end, empty.
    for (Pending& entry : pending_) {
        entry.start = std::min(entry.start, summary_.size);
        Close(entry);
    }
    pending_.clear();
}

const WalkedEntry* EntryWalker::Next() {
    Head();
    while (readyAt_ == ready_.size()) {
        ready_.clear();
        readyAt_ = 0;
        if (finished_) {
            return nullptr;
        }
        if (!Step()) {
            Finish();
        }
    }
    current_ = ready_[readyAt_++];
    const std::string_view text(current_.text.data(), current_.length);
    entry_ = WalkedEntry{current_.number,
                         current_.start,
                         current_.rawLength,
                         text,
                         {current_.separator.data(), current_.separatorLength},
                         FindPieces(text.data(), text.size())};
    return &entry_;
}

int EntryWalker::CountToEndMark() {
    headRead_ = true;
    while (!ended_ && Step()) {
    }
    return dollars_;
}
