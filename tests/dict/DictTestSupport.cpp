#include "DictTestSupport.h"

#include "DictCodec.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace dict_test {

Stream StreamOf(const std::string& bytes) {
    Stream stream(std::tmpfile());
    if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) {
        throw std::runtime_error("no temporary file");
    }
    std::rewind(stream.get());
    return stream;
}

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
        const auto byte = c ? dict::ToCp1251(*c) : std::nullopt;
        if (!byte) {
            throw std::invalid_argument("not code page 1251: " + utf8);
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "dict-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("no scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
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
