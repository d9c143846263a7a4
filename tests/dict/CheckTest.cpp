// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "DictTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using dict::Finding;
using dict_test::Cp;

// One problem as a test expects it: the kind, the entry counted from 1 (0 when the finding is
// about the file as a whole) and the byte offset from the start of the file, counted from 0. The
// message is left out, so the table below pins kind and place while separate tests pin the
// wording.
struct Expected {
    Finding kind;
    int entry;
    std::size_t offset;

    // Memberwise equality lets EXPECT_EQ compare whole vectors of findings, so a missing, extra or
    // reordered problem fails the test.
    bool operator==(const Expected&) const = default;
};

// GoogleTest finds this operator by argument lookup and uses it to print vector elements on a
// mismatch. The cast shows the kind as its number.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{kind " << static_cast<int>(e.kind) << ", entry " << e.entry << ", offset "
              << e.offset << "}";
}

// One row of the table test. The name becomes part of the test name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct CheckCase {
    const char* name;
    // A std::string rather than a C string, because some rows hold NUL bytes that would otherwise
    // cut the file short.
    std::string bytes;
    int entries;
    std::vector<Expected> problems;  // in file order
};

// GoogleTest calls this to print a parameter. Without it a failure would dump the raw members of
// the row in place of its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Reduces a report to the three compared fields and keeps the report's order, because the expected
// lists are compared element by element.
std::vector<Expected> Found(const dict::CheckReport& report) {
    std::vector<Expected> found;
    for (const auto& p : report.problems) {
        found.push_back({p.kind, p.entry, p.offset});
    }
    return found;
}

// `n` entries (n < 31 * 31) with distinct two-letter words and one-letter
// hints, 7 bytes each.
std::string Entries(int n) {
    // The 31 lowercase letters that have keys: ё and й are left out because a word with them would
    // add a NoKey finding to files meant to be good.
    const std::string keys = Cp("абвгдежзиклмнопрстуфхцчшщъыьэюя");
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        // The index is written as two base-31 digits, so no two words repeat below 31 * 31. For i
        // = 32 both digits are 1 and the word is "бб"; for i = 127 they are 4 and 3, giving "дг".
        bytes += keys[static_cast<std::size_t>(i / 31)];
        bytes += keys[static_cast<std::size_t>(i % 31)];
        bytes += "-x$\r\n";
    }
    return bytes;
}

// Three-letter words keep the offsets easy to work out: "кот-pet$" CR LF is 3 + 1 + 3 + 1 + 2 = 10
// bytes, which is why entry 2 starts at 10 in many rows.
const std::string kKot = Cp("кот");  // 3 bytes
const std::string kDom = Cp("дом");
const std::string kYama = Cp("яма");

// Width checks are left to their own tests: they depend on the font.
class BrokenFileTest : public testing::TestWithParam<CheckCase> {};

TEST_P(BrokenFileTest, ReportsEachProblemWithEntryAndOffset) {
    const CheckCase& c = GetParam();
    const dict::CheckReport report = dict::CheckDictionary(c.bytes, {});
    // An entry with no closing "$" is not counted though a finding can still name it:
    // LastEntryWithoutDollar expects 1 entry and a problem in entry 2.
    EXPECT_EQ(report.entries, c.entries);
    EXPECT_EQ(Found(report), c.problems);
    for (const auto& p : report.problems) {
        // The table says nothing about wording, so this only makes sure that each finding carries
        // some text.
        EXPECT_FALSE(p.message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    testing::Values(
        CheckCase{"Good", kKot + "-pet$\r\n" + kDom + "-home$\r\n!", 2, {}},
        CheckCase{"EndMarkRightAfterLastEntry", kKot + "-pet$!", 1, {}},
        CheckCase{"YaIsALetterNotEndOfFile", Cp("яя") + "-x$\r\n!", 1, {}},
        CheckCase{"NineteenLetterWordAndSeventyNineByteHint",
                  std::string(19, '\xE0') + "-" + std::string(79, 'h') + "$\r\n!",
                  1,
                  {{Finding::LongWord, 1, 9}}},
        CheckCase{"HundredTwentySevenEntries", Entries(127) + "!", 127, {}},
        // One fact for a file of nothing: no entries, and no "!" is missed.
        CheckCase{"EmptyFile", "", 0, {{Finding::NoEntries, 0, 0}}},
        CheckCase{"OnlyEndMark", "!", 0, {{Finding::NoEntries, 0, 0}}},
        CheckCase{"NoEndMark", kKot + "-pet$\r\n", 1, {{Finding::NoEndMark, 0, 10}}},
        CheckCase{"LastEntryWithoutDollar",
                  kKot + "-pet$\r\n" + kDom + "-home\r\n!",
                  1,
                  {{Finding::UnclosedText, 2, 10}}},
        // A "!" that cuts an entry is one fault, where the "!" is.
        CheckCase{"EndMarkInsideHint",
                  kKot + "-pet$\r\n" + kDom + "-ho!me$\r\n" + kYama + "-pit$\r\n!",
                  1,
                  {{Finding::AfterEndMark, 2, 16}}},
        CheckCase{
            "NoHyphen", kKot + "-pet$\r\n" + kDom + "$\r\n!", 2, {{Finding::NoHyphen, 2, 10}}},
        CheckCase{"SingleLfEatsFirstLetters",
                  kKot + "-pet$\n" + kDom + "-home$\n" + kYama + "-pit$\n!",
                  3,
                  {{Finding::BadSeparator, 2, 8}, {Finding::BadSeparator, 3, 18}}},
        CheckCase{"NoSeparatorAtAll",
                  kKot + "-pet$" + kDom + "-home$\r\n!",
                  2,
                  {{Finding::BadSeparator, 2, 8}}},
        // The game skips "$" CR and starts entry 2 at the LF; entry 3 starts
        // two bytes after the second "$", so the two overlap.
        CheckCase{"DoubledDollar",
                  kKot + "-pet$$\r\n" + kDom + "-home$\r\n!",
                  3,
                  // The line break the skip leaves in the word is that same fault.
                  {{Finding::BadSeparator, 2, 8}}},
        CheckCase{"BlankLineBetweenEntries",
                  kKot + "-pet$\r\n\r\n" + kDom + "-home$\r\n!",
                  2,
                  {{Finding::NoKey, 2, 10}}},
        CheckCase{
            "FileStartsWithLineBreak", "\r\n" + kKot + "-pet$\r\n!", 1, {{Finding::NoKey, 1, 0}}},
        CheckCase{"ShortI", Cp("йод") + "-x$\r\n!", 1, {{Finding::NoKey, 1, 0}}},
        CheckCase{"Yo", Cp("ёж") + "-x$\r\n!", 1, {{Finding::NoKey, 1, 0}}},
        CheckCase{"Capital", Cp("кОт") + "-x$\r\n!", 1, {{Finding::NoKey, 1, 1}}},
        CheckCase{"DigitAndSpace", kKot + " 2-x$\r\n!", 1, {{Finding::NoKey, 1, 3}}},
        // A source text given to check gets the one finding that says so,
        // and so does a dictionary an editor saved as UTF-8.
        CheckCase{"Utf8Dictionary", "кот-pet$\r\n!", 0, {{Finding::Utf8Dictionary, 0, 0}}},
        CheckCase{"Utf8SourceText", "кот - зверь\nдом - жильё\n", 0, {{Finding::SourceText, 0, 0}}},
        CheckCase{"EmptyWord", "-hint$\r\n!", 1, {{Finding::EmptyWord, 1, 0}}},
        // Line breaks belong to a hint; other control bytes do not.
        CheckCase{"LineBreaksInHint", kKot + "-a\r\nb\rc\nd$\r\n!", 1, {}},
        CheckCase{"TabInHint", kKot + "-ab\tc$\r\n!", 1, {{Finding::HintBadByte, 1, 6}}},
        CheckCase{"ControlByteInHint", kKot + "-\x1B[31m$\r\n!", 1, {{Finding::HintBadByte, 1, 4}}},
        CheckCase{"SameWordTwice",
                  kKot + "-a$\r\n" + kDom + "-b$\r\n" + kKot + "-c$\r\n!",
                  3,
                  {{Finding::DuplicateWord, 3, 16}}},
        CheckCase{"TwentyLetterWord",
                  std::string(20, '\xE0') + "-x$\r\n!",
                  1,
                  {{Finding::WordTooLong, 1, 19}}},
        CheckCase{"EightyByteHint",
                  kKot + "-" + std::string(80, 'h') + "$\r\n!",
                  1,
                  {{Finding::HintTooLong, 1, 83}}},
        CheckCase{"HundredByteEntry",
                  kKot + "-" + std::string(96, 'h') + "$\r\n!",
                  1,
                  {{Finding::HintTooLong, 1, 83}, {Finding::EntryTooLong, 1, 99}}},
        CheckCase{"LongEntryWithoutHyphen",
                  std::string(150, '\xE0') + "$\r\n!",
                  1,
                  {{Finding::NoHyphen, 1, 0},
                   {Finding::WordTooLong, 1, 19},
                   {Finding::EntryTooLong, 1, 99}}},
        // A NUL ends the word or hint the game takes; the "-" after it
        // still splits the entry.
        CheckCase{"NulInWord",
                  Cp("ко") + std::string(1, '\0') + Cp("т") + "-x$\r\n!",
                  1,
                  {{Finding::NulByte, 1, 2}}},
        CheckCase{"NulInHint",
                  kKot + "-ab" + std::string(1, '\0') + "cd$\r\n!",
                  1,
                  {{Finding::NulByte, 1, 6}}},
        // 0x98 has no character: the hint line cannot draw it.
        CheckCase{
            "UnassignedByteInHint", kKot + "-a\x98" + "b$\r\n!", 1, {{Finding::HintBadByte, 1, 5}}},
        // A spaced hyphen in a hint keeps a dictionary a dictionary.
        CheckCase{
            "SpacedHyphenInHints", kKot + "-pet - cat$\r\n" + kDom + "-home - house$\r\n!", 2, {}},
        CheckCase{"NulFirstInWord",
                  std::string(1, '\0') + kKot + "-x$\r\n!",
                  1,
                  {{Finding::NulByte, 1, 0}}},
        CheckCase{"NineLetterWord", std::string(9, '\xE0') + "-x$\r\n!", 1, {}},
        CheckCase{
            "TenLetterWord", std::string(10, '\xE0') + "-x$\r\n!", 1, {{Finding::LongWord, 1, 9}}},
        CheckCase{
            "Utf16File", std::string("\xFF\xFE:\x04-\0$\0", 8), 0, {{Finding::Utf16Text, 0, 0}}},
        CheckCase{"Utf8ByteOrderMark",
                  "\xEF\xBB\xBF" + kKot + "-x$\r\n!",
                  1,
                  {{Finding::ByteOrderMark, 0, 0}}},
        // Past the mark, the first word is judged as any other.
        CheckCase{"Utf8ByteOrderMarkBeforeCapital",
                  "\xEF\xBB\xBF" + Cp("Кот") + "-x$\r\n!",
                  1,
                  {{Finding::ByteOrderMark, 0, 0}, {Finding::NoKey, 1, 3}}},
        // A "!" in the first hint hides every entry: one error, at the "!".
        CheckCase{"EndMarkInFirstHint",
                  kKot + "-x!y$\r\n" + kKot + "-x$\r\n!",
                  0,
                  {{Finding::AfterEndMark, 1, 5}}},
        // UTF-16 without a mark, big-endian: one line, not an empty file
        // with an unclosed entry.
        CheckCase{"Utf16BigEndianWithoutMark",
                  std::string("\x04\x3A\x04\x3E\x04\x42\0 \0-\0 \x04\x3A\0\n", 16),
                  0,
                  {{Finding::Utf16Text, 0, 0}}},
        // A word list saved in code page 1251 is said to be one, once.
        CheckCase{"Windows1251WordList",
                  Cp("кот - зверь\nдом - жильё\n"),
                  0,
                  {{Finding::SourceText, 0, 0}}},
        // A record without a "-" is all word: its letters and length are
        // not said again.
        CheckCase{"NoHyphenWithSpaces",
                  Cp("кот домашний зверь") + "$\r\n!",
                  1,
                  {{Finding::NoHyphen, 1, 0}}},
        CheckCase{"HundredTwentyEightEntries",
                  Entries(128) + "!",
                  128,
                  {{Finding::TooManyEntries, 128, 127 * 7}}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A file's first 64 KiB tell a word list in UTF-8 from a dictionary; a head
// that ends inside a UTF-8 character is cut there, but bytes that no UTF-8
// character starts with are code page 1251 wherever they fall.
TEST(CheckHead, TellsAWordListFromADictionaryAtTheEndOfAFullHead) {
    constexpr std::size_t kHead = 65536;
    struct Case {
        const char* name;
        std::string bytes;
        bool wordList;
    };
    const std::string yaTail = Cp("аб-в$\r\n!");  // the head ends after "аб"
    const std::string utf8 = "кот - зверь\n";
    for (const Case& c : {
             Case{"DollarsThenCodePageLetters", std::string(kHead - 2, '$') + yaTail, false},
             Case{"Utf8ThenCodePageLetters",
                  utf8 + std::string(kHead - 2 - utf8.size(), '$') + yaTail, false},
             Case{"Utf8CutInsideALetter",
                  utf8 + std::string(kHead - 1 - utf8.size(), 'x') + "д - дом\n", true},
             Case{"Utf8CutInsideAThreeByteSign",
                  utf8 + std::string(kHead - 2 - utf8.size(), 'x') + "… - многоточие\n", true},
         }) {
        const dict::CheckReport report = dict::CheckDictionary(c.bytes, {});
        ASSERT_FALSE(report.problems.empty()) << c.name;
        EXPECT_EQ(report.problems[0].kind == Finding::SourceText, c.wordList) << c.name;
    }
    const dict::CheckReport dollars =
        dict::CheckDictionary(std::string(kHead - 2, '$') + yaTail, {});
    EXPECT_EQ(dollars.entries, 65535);
}

// An editor's UTF-8 copy of a dictionary is told from a word list by its
// lines: at least half of them close an entry with "$" and none is a
// "word - hint" line. Comment lines and the final "!" do not count.
TEST(CheckHead, ADictionarySavedAsUtf8IsToldFromAWordList) {
    struct Case {
        const char* text;
        Finding kind;
    };
    for (const Case& c : {
             Case{"кот-зверь$\r\n!", Finding::Utf8Dictionary},
             Case{"кот-зверь$!", Finding::Utf8Dictionary},
             // A hint of two lines: one line in two closes an entry.
             Case{"небо-над головой\r\nднём голубое$\r\n!", Finding::Utf8Dictionary},
             Case{"небо-над\r\nголовой\r\nднём$\r\n!", Finding::SourceText},
             Case{"# мои слова\n# ещё\nкот-зверь$\n", Finding::Utf8Dictionary},
             // A list whose hint ends in "$" is still a list: its open
             // lines are list lines.
             Case{"кот - зверь$\nпёс - друг\n", Finding::SourceText},
             Case{"кот\tзверь$\nпёс\tдруг\n", Finding::SourceText},
             // A dictionary with spaced hyphens is a dictionary all the same.
             Case{"кот - зверь$\r\nдом - жильё$\r\n!", Finding::Utf8Dictionary},
         }) {
        const dict::CheckReport report = dict::CheckDictionary(c.text, {});
        ASSERT_EQ(report.problems.size(), 1u) << c.text;
        EXPECT_EQ(report.problems[0].kind, c.kind) << c.text;
    }
}

// A hand-made dictionary with spaces round its hyphens is read as the game
// reads it: the space is in the word, and that is what is said.
TEST(CheckHead, ADictionaryWithSpacedHyphensIsChecked) {
    const dict::CheckReport report = dict::CheckDictionary(Cp("кот - зверь$\r\n!"), {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].kind, Finding::NoKey);
    EXPECT_EQ(report.entries, 1);
}

// Only a head the 64 KiB cut ends may end inside a UTF-8 character: a file
// one byte short of a full head is whole, and an unfinished character at its
// end makes it no UTF-8 text, as it does in a short file.
TEST(CheckHead, AnUnfinishedCharacterAtTheEndOfAWholeFileIsNoWordList) {
    // With a "$", so that only the UTF-8 reading can call it a word list.
    const std::string utf8 = "кот-зверь$\r\n";
    // A word list, or a dictionary saved as UTF-8: either is a UTF-8 reading.
    const auto readAsUtf8 = [](Finding kind) {
        return kind == Finding::SourceText || kind == Finding::Utf8Dictionary;
    };
    for (const std::size_t size : {std::size_t{65535}, utf8.size() + 1}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        const std::string bytes = utf8 + std::string(size - 1 - utf8.size(), 'x') + "\xD0";
        ASSERT_EQ(bytes.size(), size);
        const dict::CheckReport report = dict::CheckDictionary(bytes, {});
        ASSERT_FALSE(report.problems.empty());
        EXPECT_FALSE(readAsUtf8(report.problems[0].kind));
    }
    // The same bytes cut by the head at 65,536 are UTF-8 text.
    const std::string cut = utf8 + std::string(65535 - utf8.size(), 'x') + "д - дом\n";
    const dict::CheckReport report = dict::CheckDictionary(cut, {});
    ASSERT_FALSE(report.problems.empty());
    EXPECT_TRUE(readAsUtf8(report.problems[0].kind));
}

// A head of one-byte signs only is no UTF-8 text, even where the cut ends it
// in a byte that starts a UTF-8 character: here the letter а of code page
// 1251, the 65,536th byte.
TEST(CheckHead, OneByteSignsBeforeTheCutMakeNoWordList) {
    const std::string bytes = std::string(65535, '$') + Cp("аб-в$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_FALSE(report.problems.empty());
    EXPECT_NE(report.problems[0].kind, Finding::SourceText);
    EXPECT_EQ(report.entries, 65536);
}

TEST(CheckReportText, NamesEntryOffsetAndWhatTheGameWillDo) {
    const std::string bytes = (kKot + "-pet$\n" + kDom + "-home$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "запись 2, знак 9: ошибка: после «$» записи 1 нет перевода строки Windows (CR LF): "
              "игра пропускает два знака после «$» — здесь это перевод строки (LF) и «д», — и "
              "слово записи 2 читается как «ом». Соберите словарь из списка слов командой "
              "build: она ставит переводы строк так, как нужно игре.");
    EXPECT_EQ(report.errors, 1);
    EXPECT_EQ(report.warnings, 0);
}

TEST(CheckReportText, WholeFileProblemsSayFileAndWarningsSaySo) {
    const std::string bytes = (kKot + "-pet$\r\n");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "знак 11: предупреждение: нет «!» после последней записи: без него игра читает "
              "файл до конца. Допишите «!» в конец файла.");
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(report.warnings, 1);
}

// A word is shown as it is: with quotes of its own it goes in „“, and the
// one byte the code page leaves unassigned by its code.
TEST(CheckReportText, ShowsTheWordAsItIs) {
    struct Case {
        std::string word;
        const char* said;
    };
    for (const Case& c : {
             Case{Cp("«кот»"),
                  "слово „«кот»“ не отгадать: нет кнопок для кавычек „«“ и „»“. Оставьте в слове "
                  "только русские буквы или выберите другое слово."},
             Case{Cp("к") + "\x98" + Cp("т"),
                  "слово «к\\x98т» не отгадать: нет кнопки для знака с кодом 0x98. Оставьте в "
                  "слове только русские буквы или выберите другое слово."},
         }) {
        const dict::CheckReport report = dict::CheckDictionary(c.word + "-x$\r\n!", {});
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].message, c.said);
    }
}

TEST(CheckReportText, NamesEveryMissingKeyOnceWithTheWayOut) {
    const std::string bytes = (Cp("ёлкаЁй ёж") + "-x$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].message,
              "слово «ёлкаЁй ёж» не отгадать: нет кнопок для букв ё, Ё и й, а также пробела. "
              "Вместо ё пишите е. Оставьте в слове только русские буквы без й или выберите "
              "другое слово.");
}

// A blank line before an entry is named as its author sees it: before the
// word, not as control characters inside it.
TEST(CheckReportText, NamesABlankLineBeforeTheWord) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    const std::string blank =
        " лишняя пустая строка: игра прочтёт её как часть слова, и слово не "
        "отгадать. Удалите эту пустую строку.";
    for (const Case& c : {
             Case{kKot + "-x$\r\n\r\n" + Cp("кит-зверь") + "$\r\n!", "перед словом «кит»" + blank},
             Case{kKot + "-x$\r\n\r\n" + Cp("КИТ-зверь") + "$\r\n!",
                  "перед словом «КИТ»" + blank +
                      " Кроме того, оно написано заглавными буквами, а кнопки в игре только "
                      "строчные. Пишите слово строчными буквами."},
         }) {
        const dict::CheckReport report = dict::CheckDictionary(c.bytes, {});
        std::vector<std::string> noKey;
        for (const dict::Problem& problem : report.problems) {
            if (problem.kind == Finding::NoKey) {
                noKey.push_back(problem.message);
            }
        }
        EXPECT_EQ(noKey, std::vector<std::string>{c.message}) << dict::Printable(c.bytes);
    }
}

// Latin letters that look like Cyrillic ones are named by their script and
// the letter meant; other keyless characters by kind, or by code. Each kind
// is named once, and its advice given once, however many signs it has.
TEST(MissingKeys, NamesLookAlikesByScriptAndTheRestByKind) {
    // The letter to type is named: the advice may stand beside a Latin
    // letter that has no Russian twin.
    const auto russian = [](const char* letter) {
        return std::string(" Наберите «") + letter + "» в русской раскладке.";
    };
    const std::string onlyLetters =
        " Оставьте в слове только русские буквы или выберите другое слово.";
    struct Case {
        std::string word;
        std::string reasons;
    };
    for (const Case& c : {
             Case{Cp("сок"), ""},
             Case{Cp("с") + "o" + Cp("к"), "латинская буква o вместо русской о." + russian("о")},
             Case{"c" + Cp("ок"), "латинская буква c вместо русской с." + russian("с")},
             Case{Cp("п") + "a" + Cp("п") + "a",
                  "латинская буква a вместо русской а." + russian("а")},
             Case{"e", "латинская буква e вместо русской е." + russian("е")},
             Case{"p", "латинская буква p вместо русской р." + russian("р")},
             Case{"x", "латинская буква x вместо русской х." + russian("х")},
             Case{"y", "латинская буква y вместо русской у." + russian("у")},
             Case{"B", "латинская буква B вместо русской в." + russian("в")},
             Case{"H", "латинская буква H вместо русской н." + russian("н")},
             Case{"K", "латинская буква K вместо русской к." + russian("к")},
             Case{"M", "латинская буква M вместо русской м." + russian("м")},
             Case{"T", "латинская буква T вместо русской т." + russian("т")},
             Case{"Hc",
                  "латинские буквы вместо русских: H вместо н и c вместо с. Наберите «н» и «с» "
                  "в русской раскладке."},
             Case{Cp("кот") + "k", "нет кнопки для латинской буквы k." + onlyLetters},
             Case{Cp("кот") + "kz", "нет кнопок для латинских букв k и z." + onlyLetters},
             Case{Cp("к") + " " + Cp("т"), "нет кнопки для пробела." + onlyLetters},
             Case{Cp("северо-запад"), "нет кнопки для дефиса." + onlyLetters},
             Case{Cp("т.е"), "нет кнопки для точки." + onlyLetters},
             Case{Cp("ту154"), "нет кнопок для цифр 1, 5 и 4." + onlyLetters},
             Case{Cp("ёж"), "нет кнопки для буквы ё. Вместо ё пишите е."},
             Case{Cp("йод"), "нет кнопки для буквы й. Выберите слово без й."},
             Case{Cp("Кот"), "нет кнопки для заглавной буквы К. Пишите слово строчными буквами."},
             Case{Cp("КОт"),
                  "нет кнопок для заглавных букв К и О. Пишите слово строчными буквами."},
             // A word in capitals: one fact and one advice, not a letter list.
             Case{Cp("КОТ"),
                  "оно написано заглавными буквами, а кнопки в игре только строчные. Пишите "
                  "слово строчными буквами."},
             // A capital Ё: «Ежик» would have no key either.
             Case{Cp("Ёжик"),
                  "нет кнопки для буквы Ё. Пишите слово строчными буквами, а вместо ё — е."},
             // й with capitals: one advice, since lower case alone is no help.
             Case{Cp("ЙОД"),
                  "оно написано заглавными буквами, а кнопки в игре только строчные; нет кнопки "
                  "и для буквы Й. Выберите другое слово, без й, и пишите его строчными буквами."},
             Case{Cp("КОТ МУРЗИК"),
                  "оно написано заглавными буквами, а кнопки в игре только строчные; нет кнопки "
                  "и для пробела. Пишите слово только строчными русскими буквами или выберите "
                  "другое слово."},
             Case{Cp("Кот мурзик"),
                  "нет кнопок для заглавной буквы К и пробела. Пишите слово только строчными "
                  "русскими буквами или выберите другое слово."},
             Case{Cp("кот") + "\x01", "нет кнопки для знака с кодом 0x01." + onlyLetters},
             Case{Cp("кот") + "\x01\x02",
                  "нет кнопок для знаков с кодами 0x01 и 0x02." + onlyLetters},
             Case{Cp("№"), "нет кнопки для знака «№»." + onlyLetters},
             Case{"\r\n" + Cp("кот"),
                  "нет кнопки для перевода строки. Уберите перевод строки из слова."},
             // Wholly in Latin, with letters no Russian one looks like:
             // said once, not letter by letter.
             Case{"mouse",
                  "оно написано латинскими буквами, а кнопки в игре только русские. Напишите "
                  "слово по-русски или выберите другое."},
             Case{"Ho " + Cp("й"),
                  "латинские буквы вместо русских: H вместо н и o вместо о; нет кнопок для "
                  "буквы й и пробела. Наберите «н» и «о» в русской раскладке. Оставьте в слове "
                  "только русские буквы без й или выберите другое слово."},
             // A look-alike beside a Latin letter that has no twin: the
             // advice names the one to retype.
             Case{Cp("к") + "o" + Cp("т") + "w",
                  "латинская буква o вместо русской о; нет кнопки для латинской буквы w. Наберите "
                  "«о» в русской раскладке. Оставьте в слове только русские буквы или выберите "
                  "другое слово."},
             // A no-break space is named, not shown as a gap.
             Case{Cp("ко") + "\xA0" + Cp("т"),
                  "нет кнопки для неразрывного пробела." + onlyLetters},
         }) {
        EXPECT_EQ(dict::MissingKeys(c.word), c.reasons) << dict::Printable(c.word);
    }
}

// Lines measured by the real hint line's rule: a row of Ш is far wider than
// the hint line, a short word far narrower, whatever sans face the machine
// has; a too-wide line is named where it starts.
TEST(HintWidth, ReportsTheTooWideLineAtItsOffset) {
    // Forty capital Ш bytes, well inside the 79-byte hint limit, so width is the one thing wrong
    // with these hints.
    const std::string wide(40, '\xD8');
    // Entry 1 has its wide line at 3 + 1 = 4 and takes 4 + 40 + 3 = 47 bytes. Entry 2's hint
    // starts at 51; "short" and CR LF take 7 bytes, so its second line starts at 58. The offset
    // must name that line, not the start of the hint. Entry 3 is the narrow control.
    const std::string bytes = (kKot + "-" + wide + "$\r\n" + kDom + "-short\r\n" + wide + "$\r\n" +
                               kYama + "-" + Cp("Яма в земле") + "$\r\n!");
    // Passing a real measure here, where the table test passes an empty one, is what turns the
    // width check on.
    const dict::CheckReport report = dict::CheckDictionary(bytes, dict::HintLineMeasure());
    EXPECT_EQ(Found(report),
              (std::vector<Expected>{{Finding::HintTooWide, 1, 4}, {Finding::HintTooWide, 2, 58}}));
    // A hint that is too wide is a warning, not an error.
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(report.warnings, 2);
}

TEST(HintWidth, MeasuresInTheWindowFont) {
    const auto measure = dict::HintLineMeasure();
    const auto width = [&](std::string_view line) { return measure.size(line).width; };
    EXPECT_GT(width(std::string(40, '\xD8')), 237);
    EXPECT_GT(width(kKot), 0);
    EXPECT_LT(width(kKot), 237 / 4);
    EXPECT_LT(width(kKot), width(kKot + kKot));
    // Two lines are as wide as the wider and higher than one.
    EXPECT_EQ(measure.size(kKot + "\r\n" + kKot + kKot).width, width(kKot + kKot));
    EXPECT_GT(measure.size(kKot + "\r\n" + kKot).height, measure.size(kKot).height);
}

TEST(CheckReportText, NulSaysWhatTheGameKeeps) {
    const dict::CheckReport report =
        dict::CheckDictionary(Cp("ко") + std::string(1, '\0') + Cp("т-под") + std::string(1, '\0') +
                                  Cp("сказка") + "$\r\n!",
                              {});
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(
        dict::FormatProblem(report.problems[0]),
        "запись 1, знак 3: ошибка: в слове знак с кодом 0x00: на нём слово для игры "
        "заканчивается, и загадано будет слово «ко» из 2 букв. Соберите словарь заново из списка "
        "слов командой build.");
    EXPECT_EQ(dict::FormatProblem(report.problems[1]),
              "запись 1, знак 9: ошибка: в подсказке знак с кодом 0x00: на нём подсказка для "
              "игры заканчивается, и игрок увидит только «под». Соберите словарь заново из "
              "списка слов командой build.");
}

// Slot p runs from x = 50 + 20p to 65 + 20p: before the first miss the
// 239-pixel window cuts slot 9 and hides the rest; after it slot 10 lies
// under the miss column (x = 247) and slots from 11 on under the gallows.
// The player counts letters from 1.
TEST(LongWord, SaysWhichLettersThePlayerDoesNotSee) {
    EXPECT_EQ(dict::HiddenLetters("«w»", 9), "");
    const std::string whole = " не видно целиком — на поле помещается 9 букв: в начале раунда ";
    const std::string advice = ". Если это мешает, выберите слово короче.";
    EXPECT_EQ(dict::HiddenLetters("«w»", 10),
              "слово «w» (10 букв)" + whole +
                  "10-я буква уходит за край поля, а после первого промаха видно всё слово" +
                  advice);
    // Covered letters: the start and the first miss in sentences of their
    // own, and the 10th, off the edge at the start, said to come into view.
    const std::string covered = " не видно целиком — на поле помещается 9 букв. В начале раунда ";
    EXPECT_EQ(dict::HiddenLetters("«w»", 11),
              "слово «w» (11 букв)" + covered +
                  "буквы с 10-й уходят за край поля. После первого промаха 10-я буква уже видна, "
                  "но 11-ю букву закрывает столбец промахов" +
                  advice);
    EXPECT_EQ(dict::HiddenLetters("«w»", 13),
              "слово «w» (13 букв)" + covered +
                  "буквы с 10-й уходят за край поля. После первого промаха 10-я буква уже видна, "
                  "но 11-ю букву закрывает столбец промахов, 12-ю и 13-ю — виселица" +
                  advice);
    // One letter, two letters, a run: each said as a reader says it.
    const std::string twelve = dict::HiddenLetters("«w»", 12);
    EXPECT_NE(twelve.find("промахов, 12-ю — виселица"), std::string::npos) << twelve;
    const std::string fourteen = dict::HiddenLetters("«w»", 14);
    EXPECT_NE(fourteen.find("промахов, с 12-й по 14-ю — виселица"), std::string::npos) << fourteen;
    for (const std::size_t letters : {10u, 13u, 19u}) {
        const std::string text = dict::HiddenLetters("«w»", letters);
        EXPECT_EQ(text.find("x ="), std::string::npos) << text;
        EXPECT_EQ(text.find("пиксел"), std::string::npos) << text;
    }
}

// A space takes a slot but is no letter: such a word is counted in signs.
TEST(LongWord, CountsAWordWithASpaceInSigns) {
    const dict::CheckReport report = dict::CheckDictionary(Cp("кот мурзик-кошка") + "$\r\n!", {});
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[1].kind, Finding::LongWord);
    EXPECT_EQ(report.problems[1].message,
              "слово «кот мурзик» (10 знаков) не видно целиком — на поле помещается 9 знаков: в "
              "начале "
              "раунда 10-й знак уходит за край поля, а после первого промаха видно всё слово. "
              "Если это мешает, выберите слово короче.");
    EXPECT_EQ(dict::HiddenLetters("«w»", 13, false),
              "слово «w» (13 знаков) не видно целиком — на поле помещается 9 знаков. В начале "
              "раунда знаки с 10-го уходят за край поля. После первого промаха 10-й знак уже "
              "виден, но 11-й знак закрывает столбец промахов, 12-й и 13-й — виселица. Если это "
              "мешает, выберите слово короче.");
}

// The first hyphen splits the entry, so the word is the 13 letters before it and "печь" is the
// hint. The message must be the HiddenLetters text for that word, unchanged.
TEST(LongWord, IsAWarningThatNamesTheEntryAndTheWord) {
    const dict::CheckReport report =
        dict::CheckDictionary(kKot + "-x$\r\n" + Cp("микроволновка-печь") + "$\r\n!", {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].entry, 2);
    EXPECT_EQ(report.problems[0].message, dict::HiddenLetters("«микроволновка»", 13));
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(report.warnings, 1);
}

// The hint line is 33 pixels high: two lines of the 11-pixel font show
// whole, a third runs over the word row.
TEST(HintLines, MoreLinesThanTheHintLineShowsAreReported) {
    const dict::HintMeasure measure = dict::HintLineMeasure();
    ASSERT_EQ(measure.lines, 2);
    const std::string two = kKot + "-a\r\nb$\r\n";
    const std::string three = kDom + "-a\r\nb\nc$\r\n";
    const dict::CheckReport report = dict::CheckDictionary(two + three + "!", measure);
    EXPECT_EQ(Found(report),
              (std::vector<Expected>{{Finding::HintTooManyLines, 2, two.size() + 4 + 5}}));
    EXPECT_EQ(report.problems.at(0).message,
              "в подсказке 3 строки, а в окне для неё места только на 2: с 3-й строки текст "
              "ляжет поверх клеток слова. Сократите подсказку до 2 строк.");
}

TEST(List, WritesEntriesAsTheSourceTextBuildReads) {
    // Four entries, each with one oddity: a bare LF after the first, characters that need escaping
    // in the second, no word in the third and no hint in the fourth.
    const std::string bytes = (kKot + "-" + Cp("Домашний зверь") + "$\n" + kDom +
                               "-a\r\nb\\c\td$\r\n-x$\r\n" + kYama + "-$\r\n!");
    const auto entries = dict::ListDictionary(bytes);
    ASSERT_EQ(entries.size(), 4u);
    // Numbers count from 1 while the vector counts from 0.
    EXPECT_EQ(entries[1].number, 2);
    EXPECT_EQ(dict::FormatListedEntry(entries[0]), "кот - Домашний зверь");
    // The LF ate the д; the line break and the backslash are escaped as build
    // reads them, the tab as build refuses it.
    EXPECT_EQ(dict::FormatListedEntry(entries[1]), "ом - a\\nb\\\\c\\td");
    // An empty word or hint still keeps the " - " between the two, so each line splits the same
    // way.
    EXPECT_EQ(dict::FormatListedEntry(entries[2]), " - x");
    EXPECT_EQ(dict::FormatListedEntry(entries[3]), "яма - ");
}

// The listing cuts word and hint at their own NUL, as the checker's messages for the same bytes
// say, so "т" and "сказка" do not appear.
TEST(List, ShowsWordAndHintUpToANulAsTheGameDoes) {
    const auto entries = dict::ListDictionary(Cp("ко") + std::string(1, '\0') + Cp("т-под") +
                                              std::string(1, '\0') + Cp("сказка") + "$\r\n!");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(dict::FormatListedEntry(entries[0]), "ко - под");
}

}  // namespace
