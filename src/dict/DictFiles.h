// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's files: reading its inputs, writing the dictionary it builds, and
// saying in Russian what went wrong with either.
#pragma once

#include "DictCheck.h"
#include "Dictionary.h"

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

// An input file opened for reading, or why it could not be: the line the
// tool prints after its name, which starts with the file's. Only a regular
// file is opened: a FIFO, a device or a folder is refused at once, without
// waiting on it.
struct OpenedInput {
    DictionaryFile file;
    struct stat info {};  // of the file opened, for telling it from the output
    std::string error;    // empty when open
};
OpenedInput OpenInput(const std::string& path);

// An input file read whole, up to `limit` bytes; a bigger one is refused.
struct InputFile {
    std::string bytes;
    struct stat info {};
    std::string error;  // empty when read
};
InputFile ReadInputFile(const std::string& path, std::size_t limit);

// The biggest source text build reads: four bytes of text for each byte of
// the biggest dictionary the game reads, more than UTF-8 Cyrillic needs.
inline constexpr std::size_t kMaxSourceBytes = 4 * kMaxDictionaryBytes;

struct WriteOptions {
    bool replaceReadOnly = false;  // --force: replace an output without write permission
    std::string shownSource;       // the word list's name, for the --force advice
    // Called with the temporary file written, just before it takes the
    // output's name: a test's way to interrupt a build at its worst moment.
    std::function<void()> beforeRename;
};
struct WriteResult {
    std::string error;                  // empty when written
    std::vector<std::string> warnings;  // written all the same; of `path`
};

// Writes `bytes` as the dictionary `path`, or says why not (a line that
// starts with `path`, never the temporary file); `input` is the file the text came from.
// Refuses an output that exists and is not a regular file, one that is the
// input itself under any name, and one the user may not write unless asked
// to. A symbolic link is followed: its target gets the dictionary and the
// link stays. The file is replaced atomically (a temporary file with a short
// name beside the target, then a rename), so it holds either what it held or
// all of `bytes`, and an interrupt (SIGINT, SIGTERM, SIGHUP) while writing
// removes the temporary file and says so before the program ends by that
// signal. An
// existing file keeps its permission bits and, where it may, its owner; a
// new one gets 0666 less the umask. Other hard links to the old file keep the
// old dictionary, which the warnings say.
WriteResult WriteDictionaryFile(const std::string& path, std::string_view bytes,
                                const struct stat& input, const WriteOptions& options = {});

// `path` with control bytes escaped, for a message.
std::string ShownPath(const std::string& path);

}  // namespace dict
