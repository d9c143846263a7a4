// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictTestSupport.h"

#include "CodePage1251.h"
#include "DictCodec.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace dict_test {

// Carries raw bytes between disk and strings, turns UTF-8 text into code page 1251 and shows a
// folder as one line, so that a test can compare a whole result with one string; a file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Cp(const std::string& utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = dict::DecodeUtf8(utf8, pos);
        // Bytes that do not decode and characters the code page lacks both end as nullopt, so the
        // one check below covers both.
        const auto byte = c ? UnicodeToCp1251(*c) : std::nullopt;
        if (!byte) {
            throw std::invalid_argument("not code page 1251: " + utf8);
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names) {
        listing += (listing.empty() ? "" : " ") + name;
    }
    return listing;
}

}  // namespace dict_test
