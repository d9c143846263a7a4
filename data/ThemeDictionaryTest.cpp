// SPDX-License-Identifier: GPL-3.0-or-later
// Holds each theme dictionary shipped beside the general one to what a player
// is promised: the dictionary tool finds nothing to remark on, the count is
// one the game plays whole, every word fits the word row and can be typed,
// a theme brings words found in no other theme and not in the general
// dictionary, and the committed file is exactly what its list builds.
//
// The words are taken straight from the bytes here, not through the game's
// reader or the tool's, so that neither can hide a fault it shares.
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char kToolExe[] = TRIVULYA_DICT_EXE;
constexpr const char kThemesDir[] = TRIVULYA_THEMES_DIR;
constexpr const char kGeneralDictionary[] = TRIVULYA_GENERAL_DICTIONARY;

const char* const kThemes[] = {"animals", "plants", "food", "home", "school"};

// The game picks among at most 127 entries; a theme is a full evening's play.
constexpr std::size_t kMinEntries = 100;
constexpr std::size_t kMaxEntries = 127;
// Nine slots are shown whole before the miss column and the gallows.
constexpr std::size_t kMaxWordLetters = 9;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The words of a dictionary as its bytes lay them out: entries end in "$",
// each is followed by a two-byte separator, a word runs up to the entry's
// first "-", and "!" ends the file.
std::vector<std::string> SplitWords(const std::string& bytes) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '!'; ++i) {
        if (bytes[i] == '$') {
            const std::string entry = bytes.substr(start, i - start);
            words.push_back(entry.substr(0, entry.find('-')));
            start = i + 3;
        }
    }
    return words;
}

// а (0xE0) to я (0xFF) in code page 1251, except й (0xE9): the letters that
// have keys.
bool HasKey(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xE0 && byte != 0xE9;
}

// A word readable in a failure message: its letters in UTF-8, any other
// byte by its code.
std::string Readable(const std::string& word) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE0) {
            // а..я follow each other from U+0430 as they do from 0xE0.
            const unsigned code = 0x430u + (byte - 0xE0u);
            out += static_cast<char>(0xC0u | (code >> 6));
            out += static_cast<char>(0x80u | (code & 0x3Fu));
        } else {
            out += std::string("<0x") + kHex[byte >> 4] + kHex[byte & 0xF] + ">";
        }
    }
    return out;
}

std::filesystem::path ThemePath(const std::string& theme, const char* extension) {
    return std::filesystem::path(kThemesDir) / (theme + extension);
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the dictionary tool in `folder` with `arguments` (already quoted).
ToolRun RunTool(const TempFolder& folder, const std::string& arguments) {
    const std::string command = "cd '" + folder.Path().string() + "' && timeout 60 '" + kToolExe +
                                "' " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ToolRun run;
    if (status != -1 && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    run.out = ReadBytes(folder / "out.txt");
    run.err = ReadBytes(folder / "err.txt");
    return run;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

class ThemeDictionaryTest : public testing::TestWithParam<const char*> {};

TEST_P(ThemeDictionaryTest, ChecksCleanBuildsFromItsListAndBringsNewWords) {
    const std::string theme = GetParam();
    const std::filesystem::path shippedPath = ThemePath(theme, ".tvl");
    const std::string shipped = ReadBytes(shippedPath);
    ASSERT_FALSE(shipped.empty()) << "cannot read " << shippedPath;
    const std::vector<std::string> words = SplitWords(shipped);

    TempFolder folder;

    // The tool's own check, as an author runs it: nothing but the summary.
    const ToolRun check = RunTool(folder, "check " + Quoted(shippedPath));
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out,
              "Записей: " + std::to_string(words.size()) + ", ошибок: 0, предупреждений: 0\n");
    EXPECT_EQ(check.err, "");

    // The list builds, without a warning, into the very bytes shipped.
    const ToolRun build =
        RunTool(folder, "build " + Quoted(ThemePath(theme, ".txt")) + " built.tvl");
    EXPECT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_EQ(build.err, "");
    EXPECT_TRUE(ReadBytes(folder / "built.tvl") == shipped)
        << shippedPath << " is not what " << ThemePath(theme, ".txt") << " builds";

    EXPECT_GE(words.size(), kMinEntries);
    EXPECT_LE(words.size(), kMaxEntries);

    // Where else each word is: the general dictionary or another theme.
    std::map<std::string, std::string> elsewhere;
    for (const std::string& word : SplitWords(ReadBytes(kGeneralDictionary))) {
        elsewhere.emplace(word, "the general dictionary");
    }
    ASSERT_FALSE(elsewhere.empty()) << "cannot read " << kGeneralDictionary;
    for (const char* other : kThemes) {
        if (theme == other) {
            continue;
        }
        const std::vector<std::string> otherWords = SplitWords(ReadBytes(ThemePath(other, ".tvl")));
        ASSERT_FALSE(otherWords.empty()) << "cannot read theme " << other;
        for (const std::string& word : otherWords) {
            elsewhere.emplace(word, std::string("theme ") + other);
        }
    }

    std::set<std::string> seen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        SCOPED_TRACE("entry " + std::to_string(i + 1) + ": " + Readable(word));
        EXPECT_FALSE(word.empty());
        // One byte is one letter in code page 1251.
        EXPECT_LE(word.size(), kMaxWordLetters);
        EXPECT_TRUE(std::all_of(word.begin(), word.end(), HasKey)) << "a letter without a key";
        EXPECT_TRUE(seen.insert(word).second) << "the word comes twice";
        const auto found = elsewhere.find(word);
        if (found != elsewhere.end()) {
            ADD_FAILURE() << "the word is also in " << found->second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeDictionaryTest, testing::ValuesIn(kThemes),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
