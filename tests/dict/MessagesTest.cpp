// SPDX-License-Identifier: GPL-3.0-or-later
// The Russian of the tool's messages: numbers with the noun in the right form.
#include "DictMessages.h"
#include "DictTestSupport.h"
#include "DictVerdict.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Holds the tool's wording to tables: the noun form and digit grouping for numbers, and the
// verdict texts as --help and the Russian manual page give them. The verdict tests walk
// dict::VerdictTable() and search for each text that is not empty, so an entry added there has to
// reach both places.
TEST(Plural, TakesTheFormRussianGivesTheNumber) {
    struct Case {
        unsigned long long n;
        const char* text;
    };
    // The last two digits decide before the last one: 21 and 101 go with 1, but 11 and 111 go with
    // 5. 1001 stays unbroken, while 12345 is grouped.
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
    // Counts the enumerators, which works only while Finding runs from 0 without gaps and Internal
    // stays last; a finding without a verdict leaves the set one short.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(dict::Finding::Internal) + 1);
    const auto errors = help.find("Ошибки");
    const auto warnings = help.find("Предупреждения");
    ASSERT_NE(errors, std::string::npos);
    ASSERT_NE(warnings, std::string::npos);
    EXPECT_LT(errors, help.find("пустое слово"));
    EXPECT_LT(warnings, help.find("пустая подсказка"));
    EXPECT_GT(warnings, help.find("пустое слово"));
}

// The manual page lists the same verdicts, each where it belongs.
TEST(VerdictTable, TheRussianManualPageListsItToo) {
    const std::string page = dict_test::ReadFile(TRIVULYA_RU_MANUAL);
    // ReadFile gives an empty string for a page it cannot open, so that stops here under the
    // page's path.
    ASSERT_FALSE(page.empty()) << TRIVULYA_RU_MANUAL;
    const auto warnings = page.find("Предупреждения:");
    ASSERT_NE(warnings, std::string::npos);
    for (const dict::Verdict& verdict : dict::VerdictTable()) {
        if (*verdict.what == '\0') {
            continue;
        }
        // A backslash is \e in the page's source.
        std::string what;
        for (const char* c = verdict.what; *c != '\0'; ++c) {
            what += *c == '\\' ? std::string("\\e") : std::string(1, *c);
        }
        // The newlines on both sides demand a line of its own, so a verdict inside a longer
        // sentence does not count.
        const auto at = page.find("\n" + what + "\n");
        ASSERT_NE(at, std::string::npos) << what;
        // Tests both directions: warnings must stand after the heading and other verdicts before
        // it.
        EXPECT_EQ(at > warnings, verdict.severity == dict::Severity::Warning) << what;
    }
}

}  // namespace
