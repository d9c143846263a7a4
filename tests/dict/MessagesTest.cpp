// SPDX-License-Identifier: GPL-3.0-or-later
// The Russian of the tool's messages: numbers with the noun in the right form.
#include "DictCodec.h"
#include "DictMessages.h"
#include "DictTestSupport.h"
#include "DictVerdict.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Plural, TakesTheFormRussianGivesTheNumber) {
    struct Case {
        unsigned long long n;
        const char* text;
    };
    for (const Case& c : {
             Case{0, "0 пикселей"},
             Case{1, "1 пиксель"},
             Case{2, "2 пикселя"},
             Case{4, "4 пикселя"},
             Case{5, "5 пикселей"},
             Case{11, "11 пикселей"},
             Case{12, "12 пикселей"},
             Case{14, "14 пикселей"},
             Case{21, "21 пиксель"},
             Case{22, "22 пикселя"},
             Case{25, "25 пикселей"},
             Case{101, "101 пиксель"},
             Case{111, "111 пикселей"},
             Case{112, "112 пикселей"},
             Case{1001, "1001 пиксель"},
             Case{12345, "12 345 пикселей"},
             Case{1000000, "1 000 000 пикселей"},
         }) {
        EXPECT_EQ(dict::msg::Count(c.n, "пиксель", "пикселя", "пикселей"), c.text) << c.n;
    }
}

// Every finding has one verdict, and --help lists every one of them under
// it.
TEST(VerdictTable, HasEachFindingOnceAndHelpShowsIt) {
    std::set<dict::Finding> seen;
    const std::string help = dict::msg::Help();
    for (const dict::Verdict& verdict : dict::VerdictTable()) {
        EXPECT_TRUE(seen.insert(verdict.finding).second) << static_cast<int>(verdict.finding);
        if (*verdict.what != '\0') {
            EXPECT_NE(help.find(verdict.what), std::string::npos) << verdict.what;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(dict::Finding::BadEscape) + 1);
    const auto errors = help.find("Ошибки");
    const auto warnings = help.find("Предупреждения");
    ASSERT_NE(errors, std::string::npos);
    ASSERT_NE(warnings, std::string::npos);
    EXPECT_LT(errors, help.find("пустое слово"));
    EXPECT_LT(warnings, help.find("пустая подсказка"));
    EXPECT_GT(warnings, help.find("пустое слово"));
}

// A line of a manual page's source as the reader sees it: the escapes the
// pages use turned into their characters.
std::string Unroff(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char next = line[++i];
        if (next == 'e') {
            out += '\\';
        } else if (next == '-') {
            out += '-';
        } else if (next == '&') {
        } else if (line.compare(i, 3, "(lq") == 0 || line.compare(i, 3, "(rq") == 0) {
            out += line[i + 1] == 'l' ? "“" : "”";
            i += 2;
        } else if (line.compare(i, 2, "[u") == 0 && line.find(']', i) != std::string::npos) {
            const std::size_t end = line.find(']', i);
            dict::AppendUtf8(out, static_cast<char32_t>(
                                      std::stoul(line.substr(i + 2, end - i - 2), nullptr, 16)));
            i = end;
        } else {
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The items of each bullet list of a manual page, in order.
std::vector<std::vector<std::string>> BulletLists(const std::string& page) {
    std::vector<std::vector<std::string>> lists;
    std::istringstream lines(page);
    bool inList = false;
    bool item = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".RS", 0) == 0) {
            inList = true;
            lists.emplace_back();
        } else if (line.rfind(".RE", 0) == 0) {
            inList = false;
            if (lists.back().empty()) {
                lists.pop_back();
            }
        } else if (inList && line.rfind(".IP \\(bu", 0) == 0) {
            item = true;
        } else if (item) {
            lists.back().push_back(Unroff(line));
            item = false;
        }
    }
    return lists;
}

// Each manual page lists the table's verdicts, errors and then warnings, in
// its order and nothing else.
TEST(VerdictTable, BothManualPagesListExactlyIt) {
    struct Page {
        const char* path;
        bool russian;
    };
    for (const Page& page : {Page{TRIVULYA_RU_MANUAL, true}, Page{TRIVULYA_EN_MANUAL, false}}) {
        const std::string text = dict_test::ReadFile(page.path);
        ASSERT_FALSE(text.empty()) << page.path;
        std::vector<std::vector<std::string>> expected(2);
        for (const dict::Verdict& verdict : dict::VerdictTable()) {
            const char* what = page.russian ? verdict.what : verdict.english;
            if (*what != '\0') {
                expected[verdict.severity == dict::Severity::Error ? 0 : 1].push_back(what);
            }
        }
        EXPECT_EQ(BulletLists(text), expected) << page.path;
    }
}

}  // namespace
