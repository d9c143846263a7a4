// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's files: reading its inputs, writing the dictionary it builds, and
// saying in Russian what went wrong with either.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace dict {

// A system error (an errno value) in Russian, for a message.
std::string SystemErrorText(int error);

// An input file read whole, or why it could not be (Russian, naming the
// path). Only a regular file is read: a FIFO, a device or a folder is refused
// at once, without waiting on it.
struct InputFile {
    std::string bytes;
    struct stat info {};  // of the file read, for telling it from the output
    std::string error;    // empty when read
};
InputFile ReadInputFile(const std::string& path);

// Writes `bytes` as the dictionary `path`, or says why not (Russian, naming
// `path`, never the temporary file); `input` is the file the text came from.
// Refuses an output that exists and is not a regular file, and one that is
// the input itself under any name. A symbolic link is followed: its target
// gets the dictionary and the link stays. The file is replaced atomically
// (a temporary file beside the target, then a rename), so it holds either
// what it held or all of `bytes`; an existing file keeps its permission bits
// and, where it may, its owner; a new one gets 0666 less the umask.
std::string WriteDictionaryFile(const std::string& path, std::string_view bytes,
                                const struct stat& input);

// `path` with control bytes escaped, for a message.
std::string ShownPath(const std::string& path);

}  // namespace dict
