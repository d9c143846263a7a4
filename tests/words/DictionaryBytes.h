// SPDX-License-Identifier: GPL-3.0-or-later
// Dictionary bytes for the reader's tests: as an open stream, or as a file.
#pragma once

#include "Dictionary.h"
#include "TempFolder.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A stream over exactly these bytes, positioned at the start as after opening.
// The file is made in a folder of the test's own and outlives it only as the
// open stream.
inline DictionaryFile StreamOf(std::string_view bytes) {
    const TempFolder folder;
    DictionaryFile stream(std::fopen((folder / "stream.tvl").c_str(), "w+b"));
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
