// SPDX-License-Identifier: GPL-3.0-or-later
// The Russian of the tool's messages: numbers with the noun in the right
// form, and the rules every message the tool can print keeps.
#include "DictCodec.h"
#include "DictList.h"
#include "DictMessages.h"
#include "DictTestSupport.h"
#include "DictVerdict.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The samples pin down the rule Count follows: the last two digits decide first, then the last
// one. 11, 12, 14, 111 and 112 take the third form although they end in 1, 2 or 4; otherwise a
// final 1 takes the first form (21, 101, 1001), a final 2 or 4 the second (22), and the rest the
// third. They also fix the grouping of digits: 1001 stays unbroken, while 12345 is split into
// thousands.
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
        // insert reports false in second when the finding is already in the set, so a finding with
        // two rows in the table fails here and is named by its number.
        EXPECT_TRUE(seen.insert(verdict.finding).second) << static_cast<int>(verdict.finding);
        // A row without text still counts towards the set, but there is nothing of it to look for
        // in the help.
        if (*verdict.what != '\0') {
            EXPECT_NE(help.find(verdict.what), std::string::npos) << verdict.what;
        }
    }
    // With duplicates ruled out above, the size tells whether a finding has no row. This relies on
    // BadEscape being the last enumerator and on the values running from zero without gaps; a
    // finding added after it needs this line changed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(dict::Finding::BadEscape) + 1);
    const auto errors = help.find("Ошибки");
    const auto warnings = help.find("Предупреждения");
    ASSERT_NE(errors, std::string::npos);
    ASSERT_NE(warnings, std::string::npos);
    // Together with the check two lines below, this places the empty word, an error, between the
    // two headings: after the first "Ошибки" and before the first "Предупреждения".
    EXPECT_LT(errors, help.find("пустое слово"));
    EXPECT_LT(warnings, help.find("пустая подсказка"));
    EXPECT_GT(warnings, help.find("пустое слово"));
    // Each error under the heading of what has it: a dictionary or a word list.
    const auto ofDictionary = help.find("Ошибки в словаре");
    const auto ofWordList = help.find("Ошибки в списке слов");
    ASSERT_NE(ofDictionary, std::string::npos);
    ASSERT_NE(ofWordList, std::string::npos);
    for (const dict::Verdict& verdict : dict::VerdictTable()) {
        // The bullet ties the search to the start of a list item, so the same words inside another
        // sentence of the help do not count. The position is used only after the skip below has
        // dropped the rows without text and the warnings.
        const auto at = help.find(std::string("• ") + verdict.what);
        if (*verdict.what == '\0' || verdict.severity != dict::Severity::Error) {
            continue;
        }
        // The help runs in three stretches: a dictionary's errors, a word list's errors, warnings.
        // An error of a dictionary must lie between the first two headings, one of a word list
        // between the second and the warnings. An item that is not found gives npos, the largest
        // size, and so fails the upper bound.
        const bool list = dict::OfWordList(verdict.finding);
        EXPECT_GT(at, list ? ofWordList : ofDictionary) << verdict.what;
        EXPECT_LT(at, list ? warnings : ofWordList) << verdict.what;
    }
}

// A line of a manual page's source as the reader sees it: the escapes the
// pages use turned into their characters.
std::string Unroff(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash that ends the line has nothing to escape and is kept as it is; without the
        // length test the step below would read past the text.
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        // From here i stands on the character after the backslash, and the comparisons below start
        // at the escape's name. Each branch must leave i on the last character it used, because
        // the loop itself steps once more.
        const char next = line[++i];
        // In roff \e prints a backslash and \- a minus sign, while \& is a mark of no width, which
        // is why its branch adds nothing.
        if (next == 'e') {
            out += '\\';
        } else if (next == '-') {
            out += '-';
        } else if (next == '&') {
        } else if (line.compare(i, 3, "(lq") == 0 || line.compare(i, 3, "(rq") == 0) {
            // For \(lq and \(rq i stands on the bracket, so the letter after it tells the opening
            // quote from the closing one. Moving i by 2 puts it on the q.
            out += line[i + 1] == 'l' ? "“" : "”";
            i += 2;
        } else if (line.compare(i, 2, "[u") == 0 && line.find(']', i) != std::string::npos) {
            // The form is \[uXXXX] with hexadecimal digits. In \[u2014] at the start of a line, i
            // is 1 and the closing bracket is at 7, so the digits begin at 3 and there are 7 - 1 -
            // 2 = 4 of them. stoul throws if no hexadecimal digit follows the u, and that fails
            // the test.
            const std::size_t end = line.find(']', i);
            dict::AppendUtf8(out, static_cast<char32_t>(
                                      std::stoul(line.substr(i + 2, end - i - 2), nullptr, 16)));
            i = end;
        } else {
            // An escape not known here stays whole, backslash included, so that the comparison
            // with the table shows it instead of losing it silently.
            out += '\\';
            out += next;
        }
    }
    return out;
}

// The items of each bullet list of a manual page, in order.
std::vector<std::vector<std::string>> BulletLists(const std::string& page) {
    // The page is read line by line with two flags: .RS opens a list, .RE closes it, and a bullet
    // line inside it announces that the next line holds the item's text.
    std::vector<std::vector<std::string>> lists;
    std::istringstream lines(page);
    bool inList = false;
    bool item = false;
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 can match only at the start of the line, so this asks whether the
        // line begins with the request and does not search the rest of it.
        if (line.rfind(".RS", 0) == 0) {
            inList = true;
            // The list is added before it is known to hold bullets, since .RS may also indent
            // other text; the matching .RE takes it away again if it stayed empty.
            lists.emplace_back();
        } else if (line.rfind(".RE", 0) == 0) {
            inList = false;
            // back() needs a list to be there, so a .RE must come after a .RS. Dropping the empty
            // lists leaves only real bullet lists to be compared with the table.
            if (lists.back().empty()) {
                lists.pop_back();
            }
        } else if (inList && line.rfind(".IP \\(bu", 0) == 0) {
            item = true;
        } else if (item) {
            // Just one line is taken for each bullet, so the text of a verdict must stand on a
            // single source line of the page. If it were wrapped, the rest would be ignored and
            // the comparison would fail.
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
        // Stops here with the path, so that an unreadable or empty page is not reported as a long
        // difference between lists.
        ASSERT_FALSE(text.empty()) << page.path;
        // A dictionary's errors, a word list's errors, then the warnings.
        std::vector<std::vector<std::string>> expected(3);
        for (const dict::Verdict& verdict : dict::VerdictTable()) {
            const char* what = page.russian ? verdict.what : verdict.english;
            // A verdict without text in this page's language is not expected on the page.
            if (*what != '\0') {
                const bool error = verdict.severity == dict::Severity::Error;
                // The index follows the order of the page's sections: 2 for a warning, whatever it
                // concerns, 1 for an error of a word list, 0 for an error of a dictionary. Within
                // each section the verdicts keep the table's order.
                expected[!error ? 2 : dict::OfWordList(verdict.finding) ? 1 : 0].push_back(what);
            }
        }
        // Comparing whole vectors checks wording, order and number at once. It also means that a
        // page can have no other bullet list between .RS and .RE, since that would be a fourth
        // element.
        EXPECT_EQ(BulletLists(text), expected) << page.path;
    }
}

// --- Rules over every message ---

namespace msg = dict::msg;

struct Text {
    std::string name;  // the function and its sample, for the failure
    std::string text;
    // Only EveryErrorEndsWithWhatToDo reads this flag; the other rules that go through the samples
    // hold for both kinds.
    bool error;  // an error must say what to do
};

// Every message function with sample values, the counting ones at the
// numbers where Russian changes the noun's form.
std::vector<Text> EveryMessage() {
    // The rules below see nothing but what is listed here, so a new message function, or a new
    // branch in one, needs its own line. Whether it is added with error or with other decides if
    // it must carry advice.
    std::vector<Text> all;
    const auto error = [&](std::string name, std::string text) {
        all.push_back({std::move(name), std::move(text), true});
    };
    const auto other = [&](std::string name, std::string text) {
        all.push_back({std::move(name), std::move(text), false});
    };
    other("Help", msg::Help());
    other("Usage", msg::Usage());
    error("UnknownCommand", msg::UnknownCommand("проверь"));
    error("UnknownOption", msg::UnknownOption("--всё"));
    error("ExtraArguments", msg::ExtraArguments("--help"));
    error("WrongArguments build", msg::WrongArguments("build"));
    error("WrongArguments check", msg::WrongArguments("check"));
    error("WrongArguments list", msg::WrongArguments("list"));
    error("OutOfMemory", msg::OutOfMemory());
    // Where one message is built into another, the sample is the joined text, because the rules
    // are about the sentence the user finally reads.
    error("CannotPrintResult", msg::CannotPrintResult(msg::SystemError(EPIPE)));
    error("Interrupted", msg::Interrupted());
    other("CheckSummary", msg::CheckSummary(3, 1, 2));
    other("ByteNames", msg::ByteNames(std::string("\r\n\x01 \t") + "\xE4"));
    other("CharacterName", msg::CharacterName("ў", 0x45E, true));
    error("EmptyFile", msg::EmptyFile());
    error("WordListGiven", msg::WordListGiven());
    error("Windows1251WordList", msg::Windows1251WordList());
    error("NotText", msg::NotText());
    error("Utf16File", msg::Utf16File(msg::ByteCodes("\xFF\xFE")));
    error("Utf8ByteOrderMark", msg::Utf8ByteOrderMark());
    error("OverLimit", msg::OverLimit(std::size_t{16} << 20));
    error("NoEntriesInFile", msg::NoEntriesInFile());
    other("NoEndMark", msg::NoEndMark());
    error("UnclosedText", msg::UnclosedText("«кот-зверь»"));
    error("BadSeparator", msg::BadSeparator(1, msg::ByteNames("\n\xE4"), 2, "«ом»"));
    error("NoHyphen", msg::NoHyphen("«мяч»"));
    error("NulInHint", msg::NulInHint("«под»"));
    error("EmptyWordInFile", msg::EmptyWordInFile());
    other("EmptyHint", msg::EmptyHint());
    error("Utf16Source marked", msg::Utf16Source(true, true));
    error("Utf16Source big", msg::Utf16Source(false, true));
    error("Utf16Source unmarked", msg::Utf16Source(false, false));
    error("SourceNotUtf8", msg::SourceNotUtf8(3));
    error("SourceNotUtf8 file", msg::SourceNotUtf8(2, 12, true));
    error("SourceNotUtf8 file unknown", msg::SourceNotUtf8(1, 3, false));
    error("SourceIsDictionary", msg::SourceIsDictionary("слова.tvl"));
    error("SourceIsBinary", msg::SourceIsBinary());
    error("NoSplit dash", msg::NoSplit("—"));
    error("NoBreakSpaceAtHyphen", msg::NoBreakSpaceAtHyphen());
    error("Utf16File unmarked", msg::Utf16File(""));
    error("ForceOutsideBuild", msg::ForceOutsideBuild());
    error("EndMarkBeforeEntries", msg::EndMarkBeforeEntries(4, true));
    error("EndMarkBeforeEntries at the start", msg::EndMarkBeforeEntries(4, false));
    error("NoKey all Latin", msg::NoKey("«слово»", msg::NoKeyReasons("mouse", false), false));
    // Characters that leave little or no trace on the screen, such as the zero width space U+200B.
    // The name of the sample carries the code in decimal, so that one appears in a failure as
    // 8203.
    for (const unsigned code : {0x200Bu, 0x202Fu, 0x2009u, 0xFEFFu}) {
        error("NotInCodePage invisible " + std::to_string(code),
              msg::NotInCodePage(true, msg::CharacterName("x", code, true),
                                 msg::CharacterVisible(code, true)));
    }
    error("NotInCodePage between",
          msg::NotInCodePage(true, msg::CharacterName("x", 0x200B, true), "о", "т"));
    error("NotInCodePage after", msg::NotInCodePage(false, "знак U+202E", "о", ""));
    error("NotInCodePage before", msg::NotInCodePage(false, "знак U+202E", "", "т"));
    error("NotInCodePage control", msg::NotInCodePage(false, msg::CharacterName("", 0x202E, false),
                                                      msg::CharacterVisible(0x202E, false)));
    error("SpecialOutput folder",
          msg::CannotWrite(msg::SpecialOutput(msg::FileKind(S_IFDIR), "папка")));
    error("ReadOnlyOutput named", msg::CannotWrite(msg::ReadOnlyOutput("слова.txt", "слова.tvl")));
    other("ByteName quote", msg::ByteNames("\xBB"));
    error("NoKey quote", msg::NoKey("«кот»", msg::NoKeyReasons("\xBB"), false));
    error("NoSplit", msg::NoSplit());
    error("LeadingTab", msg::LeadingTab());
    error("NotInCodePage word", msg::NotInCodePage(true, msg::CharacterName("ў", 0x45E, true)));
    error("NotInCodePage hint", msg::NotInCodePage(false, msg::CharacterName("", 0x202E, false)));
    error("HintEndsEntry $", msg::HintEndsEntry('$'));
    error("HintEndsEntry !", msg::HintEndsEntry('!'));
    error("HintControl", msg::HintControl(msg::ByteName('\t')));
    error("BadEscape", msg::BadEscape("\\д"));
    error("DuplicateLine", msg::DuplicateLine("«кот»", 2));
    error("SourceOverLimit", msg::SourceOverLimit(std::size_t{16} << 20));
    // Each of the 18 codes goes through the messages for opening, reading and writing, which makes
    // 54 samples. The system's reason has to read well, and end in advice, inside all three.
    for (const int code :
         {ENOENT, EACCES, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EROFS, EFBIG, EPIPE, EMFILE,
          ENAMETOOLONG, ENOMEM, ELOOP, EIO, EBADF, EBUSY, EXDEV, EOVERFLOW}) {
        error("CannotOpen " + std::to_string(code), msg::CannotOpen(msg::SystemError(code)));
        error("CannotRead " + std::to_string(code), msg::CannotRead(msg::SystemError(code)));
        error("CannotWrite " + std::to_string(code), msg::CannotWrite(msg::SystemError(code)));
    }
    // The final 0 is none of the file types, so it samples what is said when the kind of file has
    // no name. These samples share one name; the text printed with a failure tells them apart.
    for (const unsigned mode : {S_IFIFO, S_IFCHR, S_IFBLK, S_IFDIR, S_IFSOCK, 0}) {
        error("NotRegularInput", msg::CannotOpen(msg::NotRegularInput(msg::FileKind(mode))));
        error("SpecialOutput", msg::CannotWrite(msg::SpecialOutput(msg::FileKind(mode))));
    }
    error("NotRegularInput unknown", msg::CannotOpen(msg::NotRegularInput("")));
    error("OutputIsInput", msg::CannotWrite(msg::OutputIsInput()));
    error("DanglingLink", msg::CannotWrite(msg::DanglingLink(msg::NoMissingTarget())));
    error("DanglingLink loop", msg::CannotWrite(msg::DanglingLink(msg::SystemError(ELOOP))));
    for (const int code : {EACCES, EROFS}) {
        error("CannotWriteInFolder " + std::to_string(code),
              msg::CannotWriteInFolder("папка", msg::SystemError(code)));
    }
    error("ReadOnlyOutput", msg::CannotWrite(msg::ReadOnlyOutput()));
    error("QtCannotStart", msg::QtCannotStart("подробности Qt"));
    error("CutAtEndMarkToList", msg::CutAtEndMarkToList(true));
    error("CutAtEndMarkToList at the start", msg::CutAtEndMarkToList(false));
    error("Utf8Dictionary", msg::Utf8Dictionary());
    error("NoEntriesInList", msg::NoEntriesInList());
    error("ListOverLimit", msg::ListOverLimit(std::size_t{16} << 20, 838861));
    error("NoSuchCode", msg::NoSuchCode(false, "\\x98", 0x98));
    error("NulInWord in a list", msg::NulInWord("«ко»", 3, true));
    error("NulInWord first", msg::NulInWord("«»", 0));
    error("NulInHint first", msg::NulInHint("«»"));
    error("EndMarkInEntry", msg::EndMarkInEntry(2, 1));
    error("EndMarkInEntry alone", msg::EndMarkInEntry(5, 0));
    error("VersionAfterCommand", msg::VersionAfterCommand());
    error("ForceBeforeBuild", msg::ForceBeforeBuild());
    error("EmptyName check", msg::EmptyName("check"));
    error("EmptyName build", msg::EmptyName("build"));
    other("ListedWithoutOverLimit", msg::ListedWithoutOverLimit(std::size_t{16} << 20));
    error("UnfinishedCode", msg::UnfinishedCode("\\x0"));
    error("NoSuchCode in a dictionary", msg::NoSuchCode(false, "", 0x98));
    other("ListedWithoutCutEntry", msg::ListedWithoutCutEntry(2, 1));
    other("ListedWithoutCutEntry alone", msg::ListedWithoutCutEntry(2, 0));
    other("HintTooWide second line", msg::HintTooWide("«ш»", 300, 237, 2));
    other("ListedWithoutMark", msg::ListedWithoutMark());
    other("ListedWithoutUnclosed", msg::ListedWithoutUnclosed());
    error("NulInHint in a list", msg::NulInHint("«зверь»", true));
    error("NoKey line break in a list", msg::NoKey("«собака»", "", true, true));
    // Words without a key, by every kind there is.
    for (const char* keyless : {"o",
                                "Ho",
                                "k",
                                "kz",
                                " ",
                                "-",
                                ".",
                                ",",
                                "\t",
                                "\r\n",
                                "1",
                                "154",
                                "\xB8",
                                "\xA8",
                                "\xE9",
                                "\xC9",
                                "\xCA",
                                "\xCA\xCE",
                                "\x01",
                                "\x01\x02",
                                "\xB9",
                                "\xB9[",
                                "Ho \xE9\xB8\xCA"
                                "1\x01"}) {
        // The words are bytes, not UTF-8, and as C strings they cannot hold a zero byte. The last
        // one is written as two literals because a hexadecimal escape takes every hexadecimal
        // digit after it: \xCA followed directly by 1 would be read as a single number too large
        // for a byte.
        const std::string reasons = msg::NoKeyReasons(keyless);
        // Printable turns the raw bytes into readable text, so that a failure can name the word.
        error("NoKey " + dict::Printable(keyless), msg::NoKey("«слово»", reasons, false));
        error("NoKey line break " + dict::Printable(keyless), msg::NoKey("«слово»", reasons, true));
    }
    for (const std::size_t letters : {10u, 11u, 12u, 13u, 19u}) {
        other("HiddenLetters " + std::to_string(letters), dict::HiddenLetters("«слово»", letters));
        other("HiddenLetters signs " + std::to_string(letters),
              dict::HiddenLetters("«сло во»", letters, false));
    }
    other("NotBuiltWholeFile", msg::NotBuiltWholeFile());
    // These numbers cover all three forms of the noun: 1, 21 and 101 take the first, 2 and 22 the
    // second, and 5, 11, 12 and 111 the third.
    for (const long long n : {1, 2, 5, 11, 12, 21, 22, 101, 111}) {
        const std::string at = " at " + std::to_string(n);
        const auto u = static_cast<std::size_t>(n);
        other("MoreProblems" + at, msg::MoreProblems(n));
        other("DuplicatesCheckedAmongFirst" + at, msg::DuplicatesCheckedAmongFirst(n));
        other("Built" + at, msg::Built("слова.tvl", n, n));
        error("NotBuilt" + at, msg::NotBuilt(n));
        error("AfterEndMark" + at, msg::AfterEndMark(n));
        other("TooManyEntries" + at, msg::TooManyEntries(static_cast<int>(n)));
        // The two counts differ by one, so a message with two numbers is sampled with unlike
        // neighbours, such as 1 and 2 or 21 and 22.
        error("EntryTooLong" + at, msg::EntryTooLong(u, u + 1));
        error("WordCut" + at, msg::WordCut(u, u + 1, "«кот»"));
        error("HintCut" + at, msg::HintCut(u, u + 1, u));
        error("NulInWord" + at, msg::NulInWord("«ко»", u));
        other("ListedWithoutAfterEndMark" + at, msg::ListedWithoutAfterEndMark(n));
        error("DuplicateEntry" + at, msg::DuplicateEntry("«кот»", static_cast<int>(n)));
        other("HintTooWide" + at, msg::HintTooWide("«подсказка»", static_cast<int>(n), 239));
        other("HintTooManyLines" + at, msg::HintTooManyLines(u + 1, u));
        other("HardLinks" + at, msg::HardLinks(static_cast<unsigned long long>(n)));
    }
    return all;
}

// Latin words a Russian sentence may hold: commands, formats, names.
const std::set<std::string> kAllowedLatin{
    "build",      "check", "list", "force",   "help", "version", "h",  "trivulya",
    "dict",       "UTF",   "CR",   "LF",      "BOM",  "FIFO",    "Qt", "Windows",
    "descriptor", "tvl",   "txt",  "DISPLAY", "U",    "xNN",     "NN"};

TEST(MessageRules, NoLatinWordsBesideTheNamesOfThings) {
    // Codes (0xFF, U+202E) are numbers; a single letter is a letter named.
    const std::regex codes("0x[0-9A-F]{2}|U\\+[0-9A-F]{4,}");
    const std::regex word("[A-Za-z]+");
    for (const Text& t : EveryMessage()) {
        // Without this the search would find "xFF" in 0xFF and "FEFF" in U+FEFF and take them for
        // words. A space is put in their place so that the text on either side does not run
        // together.
        const std::string text = std::regex_replace(t.text, codes, " ");
        // The iterator keeps pointing into text and word, so both must outlive the loop; that is
        // why the result of the replacement is held in a variable. Cyrillic letters in UTF-8 are
        // bytes above 0x7F and do not match the pattern.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
             it != std::sregex_iterator(); ++it) {
            const std::string latin = it->str();
            // The lookup is exact in case: "build" is allowed, "Build" is not.
            EXPECT_TRUE(latin.size() == 1 || kAllowedLatin.count(latin) != 0)
                << t.name << ": «" << latin << "» in\n"
                << t.text;
        }
    }
}

// Terms an author would need explained come once, in brackets, after the
// plain words: "перевод строки Windows (CR LF)".
TEST(MessageRules, TermsOnlyInBracketsAfterThePlainWords) {
    for (const Text& t : EveryMessage()) {
        for (const std::string term : {"CR", "LF", "BOM", "FIFO"}) {
            // The search resumes one byte after each hit, so every occurrence of the term is
            // checked and not just the first.
            for (auto at = t.text.find(term); at != std::string::npos;
                 at = t.text.find(term, at + 1)) {
                // Both searches run backwards from the term. It is inside brackets when the
                // nearest opening bracket is closer than the nearest closing one: in "(CR LF)"
                // there is no closing bracket before LF, while in "(x) CR" the closing one comes
                // later than the opening one and the check fails.
                const auto open = t.text.rfind('(', at);
                const auto close = t.text.rfind(')', at);
                EXPECT_TRUE(open != std::string::npos &&
                            (close == std::string::npos || close < open))
                    << t.name << ": " << term << " outside brackets in\n"
                    << t.text;
            }
        }
    }
}

TEST(MessageRules, InnerQuotesAreLapkiNotNestedYolochki) {
    for (const Text& t : EveryMessage()) {
        int depth = 0;
        for (std::size_t at = 0; at < t.text.size(); ++at) {
            // A quote mark named as a sign stands in „lapki“.
            if (t.text.compare(at, 8, "„«“") == 0 || t.text.compare(at, 8, "„»“") == 0) {
                // The sequence is 8 bytes long: 3 for each outer mark and 2 for the one inside.
                // Moving by 7 and letting the loop add 1 passes all of it, so the mark inside does
                // not change the depth.
                at += 7;
                continue;
            }
            if (t.text.compare(at, 2, "«") == 0) {
                // Checked before the depth grows, so a second opening mark inside a quotation
                // fails here. So does an opening mark after a stray closing one, where the depth
                // is -1, although the two would add up to 0 at the end.
                EXPECT_EQ(depth, 0) << t.name << ": «» inside «» in\n" << t.text;
                ++depth;
            } else if (t.text.compare(at, 2, "»") == 0) {
                --depth;
            }
        }
        EXPECT_EQ(depth, 0) << t.name << ": unbalanced «» in\n" << t.text;
    }
}

// The glossary's other names, calques and the old verbs never reach an
// author.
TEST(MessageRules, NoWordTheGlossaryRulesOut) {
    for (const Text& t : EveryMessage()) {
        // Most of these are stems, so that one entry catches the word in its various endings:
        // "байт" also finds "байта" and "байтов". The search compares bytes and so minds the case,
        // which is why some stems are listed with a capital as well.
        for (const char* banned :
             {"находк", "Находк", "доск", "байт", "Байт", "мебибайт", "клавиш", "Клавиш", "исходн",
              "мимо", "не открыть", "не прочесть", "выходят с кодом", "выходит с кодом", "кончает",
              "little endian", "big endian", "порядка байтов", "кодовая страница"}) {
            EXPECT_EQ(t.text.find(banned), std::string::npos)
                << t.name << ": «" << banned << "» in\n"
                << t.text;
        }
    }
}

// An error says what is wrong, then, in a sentence of its own, what to do.
// The advice is a sentence after the fact: a full stop, a space and a
// capital letter, and the message ends with a full stop.
bool EndsWithAdvice(const std::string& text) {
    // The test for an empty text must come first, because back() on an empty string is undefined.
    if (text.empty() || text.back() != '.') {
        return false;
    }
    // Starting at 1 leaves a character before the space to look at, and stopping two short of the
    // end leaves both bytes of the letter after it.
    for (std::size_t at = 1; at + 2 < text.size(); ++at) {
        if (text[at] != ' ' || text[at - 1] != '.') {
            continue;
        }
        // А to Я and Ё in UTF-8.
        const auto lead = static_cast<unsigned char>(text[at + 1]);
        const auto next = static_cast<unsigned char>(text[at + 2]);
        // The capitals А to Я are D0 90 to D0 AF, and Ё stands apart at D0 81. "Поставьте" begins
        // with D0 9F and is accepted; a small а is D0 B0, just past the range, so a full stop
        // inside an abbreviation followed by a small letter does not count as the end of the fact.
        if (lead == 0xD0 && ((next >= 0x90 && next <= 0xAF) || next == 0x81)) {
            return true;
        }
    }
    return false;
}

TEST(MessageRules, EveryErrorEndsWithWhatToDo) {
    // The helper is tried first on texts with known answers: one without a final full stop, one
    // that ends properly but has a single sentence, and one with both the fact and the advice.
    EXPECT_FALSE(EndsWithAdvice("нет «-» между словом и подсказкой"));
    EXPECT_FALSE(EndsWithAdvice("нет «-»: вся запись станет словом."));
    EXPECT_TRUE(EndsWithAdvice("нет «-». Поставьте «-» после слова."));
    for (const Text& t : EveryMessage()) {
        if (!t.error) {
            continue;
        }
        // Qt's own details follow on a line of their own.
        const std::string first = t.text.substr(0, t.text.find('\n'));
        EXPECT_TRUE(EndsWithAdvice(first)) << t.name << ": no advice in\n" << t.text;
        // Two full stops in a row appear when a text that already ends in one is built into a
        // message that adds its own.
        EXPECT_EQ(first.find(".."), std::string::npos) << t.name << ": " << t.text;
    }
}

// The noun beside a number takes the form the number asks for, and so do
// the words that agree with it.
TEST(MessageRules, NumbersAgreeWithTheirNouns) {
    struct Case {
        long long n;
        int form;  // 0 one, 1 few, 2 many
    };
    // The second number is an index into the three forms of a row below, so 21 and 101 point to
    // the first form and 11 and 111 to the third.
    const Case numbers[] = {{1, 0},  {2, 1},  {5, 2},   {11, 2}, {12, 2},
                            {21, 0}, {22, 1}, {101, 0}, {111, 2}};
    struct Forms {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. They
        // bring messages with different parameters to one signature and fill in the other
        // arguments.
        std::string (*text)(long long);
        // The text includes what follows the noun, since "букв" alone would also be found in
        // "буква". It also tells two numbers of one message apart, as "строка," and "строки." do
        // for HintTooManyLines. The second and third forms are equal where the sentence puts the
        // noun in another case, as after "длиннее": 1 знака, but 2 знаков and 5 знаков.
        std::array<const char*, 3> after;  // what follows the number
    };
    const Forms forms[] = {
        {"MoreProblems",
         [](long long n) { return msg::MoreProblems(n); },
         {"замечание (не показано)", "замечания (не показаны)", "замечаний (не показаны)"}},
        {"Built",
         [](long long n) { return msg::Built("с.tvl", n, 0); },
         {"запись, без", "записи, без", "записей, без"}},
        {"Built warnings",
         [](long long n) { return msg::Built("с.tvl", 0, n); },
         {"предупреждение", "предупреждения", "предупреждений"}},
        {"NotBuilt",
         [](long long n) { return msg::NotBuilt(n); },
         {"ошибка.", "ошибки.", "ошибок."}},
        {"AfterEndMark",
         [](long long n) { return msg::AfterEndMark(n); },
         {"запись после", "записи после", "записей после"}},
        {"DuplicatesCheckedAmongFirst",
         [](long long n) { return msg::DuplicatesCheckedAmongFirst(n); },
         {"записи.", "записях.", "записях."}},
        {"EntryTooLong",
         [](long long n) { return msg::EntryTooLong(static_cast<std::size_t>(n), 200); },
         {"знака (", "знаков (", "знаков ("}},
        {"HintCut",
         [](long long n) {
             return msg::HintCut(static_cast<std::size_t>(n), 200, static_cast<std::size_t>(n));
         },
         {"знака (", "знаков (", "знаков ("}},
        {"WordCut",
         [](long long n) { return msg::WordCut(19, static_cast<std::size_t>(n), "«к»"); },
         {"буква, а", "буквы, а", "букв, а"}},
        {"EndMarkBeforeEntries",
         [](long long n) { return msg::EndMarkBeforeEntries(n, true); },
         {"запись. ", "записи. ", "записей. "}},
        {"EndMarkBeforeEntries at the start",
         [](long long n) { return msg::EndMarkBeforeEntries(n, false); },
         {"запись после", "записи после", "записей после"}},
        {"NulInWord",
         [](long long n) { return msg::NulInWord("«к»", static_cast<std::size_t>(n)); },
         {"буквы.", "букв.", "букв."}},
        {"HintTooWide",
         [](long long n) { return msg::HintTooWide("«п»", static_cast<int>(n), 239); },
         {"точку, а", "точки, а", "точек, а"}},
        {"HintTooManyLines lines",
         [](long long n) { return msg::HintTooManyLines(static_cast<std::size_t>(n), 2); },
         {"строка,", "строки,", "строк,"}},
        {"HintTooManyLines advice",
         [](long long n) { return msg::HintTooManyLines(200, static_cast<std::size_t>(n)); },
         {"строки.", "строк.", "строк."}},
        {"HardLinks",
         [](long long n) { return msg::HardLinks(static_cast<unsigned long long>(n)); },
         {"имя (", "имени (", "имён ("}},
        {"ListedWithoutAfterEndMark",
         [](long long n) { return msg::ListedWithoutAfterEndMark(n); },
         {"запись после", "записи после", "записей после"}},
        {"LongWord letters",
         [](long long n) { return dict::HiddenLetters("«с»", static_cast<std::size_t>(n)); },
         {"буква)", "буквы)", "букв)"}},
    };
    for (const Forms& f : forms) {
        for (const Case& c : numbers) {
            // HiddenLetters speaks only of words too long to show whole.
            if (std::string(f.name) == "LongWord letters" && (c.n < 10 || c.n > 19)) {
                continue;
            }
            const std::string text = f.text(c.n);
            // For NotBuilt at 21 the form is 0, so the text must contain "21 ошибка.". The numbers
            // here stay below the size at which messages split digits into groups, so to_string
            // gives the same digits.
            const std::string expected = std::to_string(c.n) + " " + f.after[c.form];
            EXPECT_NE(text.find(expected), std::string::npos)
                << f.name << " at " << c.n << ": want «" << expected << "» in\n"
                << text;
        }
    }
}

// A second line doubles the room: wider than that, only a shorter hint helps.
TEST(MessageRules, HintTooWideOffersASecondLineOnlyWhereItFits) {
    // 474 is exactly twice 237, the widest hint that two full lines can hold; 475 below is one dot
    // more, and the offer must be gone.
    EXPECT_NE(msg::HintTooWide("«п»", 474, 237).find("перенесите часть на вторую строку"),
              std::string::npos);
    EXPECT_EQ(msg::HintTooWide("«п»", 475, 237).find("вторую строку"), std::string::npos)
        << msg::HintTooWide("«п»", 475, 237);
    // A hint of two lines has its wide line named, and no line to move to.
    EXPECT_EQ(msg::HintTooWide("«ш»", 300, 237, 2),
              "вторая строка подсказки «ш» шире места в окне, и игра обрежет её края: по ширине "
              "она занимает 300 точек, а места только 237. Сократите эту строку примерно на 21 %.");
}

// "21 ошибка" is many errors, though its noun is singular: "их", not "её".
TEST(MessageRules, NotBuiltSpeaksOfOneErrorOrOfMany) {
    for (const long long n : {1LL, 2LL, 5LL, 11LL, 21LL, 121LL}) {
        const std::string text = msg::NotBuilt(n);
        // The pronoun depends on the number being exactly 1 and not on the form of the noun, so 21
        // and 121 are the samples that tell the two rules apart.
        EXPECT_NE(text.find(n == 1 ? "Исправьте её" : "Исправьте их"), std::string::npos)
            << n << ": " << text;
    }
}

// "21 имя" is many names, though its noun is singular: only one other name
// is spoken of in the singular.
TEST(MessageRules, HardLinksSpeakOfOneOtherNameOrOfMany) {
    // Both texts begin after the number and its noun, whose form NumbersAgreeWithTheirNouns
    // checks, and run on through the advice. This way the link, the other name and the name in the
    // advice must all change to the plural together.
    const std::string one =
        "(жёсткая ссылка): новый словарь записан только под этим именем, под другим остался "
        "прежний. Если новый словарь нужен и там, соберите его ещё раз под тем именем.";
    const std::string many =
        "(жёсткие ссылки): новый словарь записан только под этим именем, под другими остался "
        "прежний. Если новый словарь нужен и там, соберите его ещё раз под теми именами.";
    for (const unsigned long long n : {1ULL, 2ULL, 5ULL, 11ULL, 21ULL, 101ULL}) {
        const std::string text = msg::HardLinks(n);
        EXPECT_NE(text.find(n == 1 ? one : many), std::string::npos) << n << ": " << text;
    }
}

}  // namespace
