// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionary bytes for the reader's tests: as an open stream, or as a file.
#pragma once

#include "Dictionary.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A stream over exactly these bytes, positioned at the start as after opening.
inline DictionaryFile StreamOf(std::string_view bytes) {
    DictionaryFile stream(std::tmpfile());
    if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) {
        throw std::runtime_error("no temporary file");
    }
    std::rewind(stream.get());
    return stream;
}

inline void WriteBytes(const char* path, std::string_view bytes) {
    const DictionaryFile out(std::fopen(path, "wb"));
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
}
