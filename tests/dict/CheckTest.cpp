// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "DictTestSupport.h"
#include "HintLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using dict::ProblemKind;
using dict_test::Cp;

struct Expected {
    ProblemKind kind;
    int entry;
    std::size_t offset;

    bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{kind " << static_cast<int>(e.kind) << ", entry " << e.entry << ", offset "
              << e.offset << "}";
}

struct CheckCase {
    const char* name;
    std::string bytes;
    int entries;
    std::vector<Expected> problems;  // in file order
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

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
    const std::string keys = Cp("абвгдежзиклмнопрстуфхцчшщъыьэюя");
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        bytes += keys[static_cast<std::size_t>(i / 31)];
        bytes += keys[static_cast<std::size_t>(i % 31)];
        bytes += "-x$\r\n";
    }
    return bytes;
}

const std::string kKot = Cp("кот");  // 3 bytes
const std::string kDom = Cp("дом");
const std::string kYama = Cp("яма");

// Width checks are left to their own tests: they depend on the font.
class BrokenFileTest : public testing::TestWithParam<CheckCase> {};

TEST_P(BrokenFileTest, ReportsEachProblemWithEntryAndOffset) {
    const CheckCase& c = GetParam();
    const dict::CheckReport report = dict::CheckDictionary(c.bytes, {});
    EXPECT_EQ(report.entries, c.entries);
    EXPECT_EQ(Found(report), c.problems);
    for (const auto& p : report.problems) {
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
                  {{ProblemKind::WordTooWide, 1, 9}}},
        CheckCase{"HundredTwentySevenEntries", Entries(127) + "!", 127, {}},
        CheckCase{
            "EmptyFile", "", 0, {{ProblemKind::NoEntries, 0, 0}, {ProblemKind::NoEndMark, 0, 0}}},
        CheckCase{"OnlyEndMark", "!", 0, {{ProblemKind::NoEntries, 0, 0}}},
        CheckCase{"NoEndMark", kKot + "-pet$\r\n", 1, {{ProblemKind::NoEndMark, 0, 10}}},
        CheckCase{"LastEntryWithoutDollar",
                  kKot + "-pet$\r\n" + kDom + "-home\r\n!",
                  1,
                  {{ProblemKind::UnclosedText, 2, 10}}},
        CheckCase{"EndMarkInsideHint",
                  kKot + "-pet$\r\n" + kDom + "-ho!me$\r\n" + kYama + "-pit$\r\n!",
                  1,
                  {{ProblemKind::UnclosedText, 2, 10}, {ProblemKind::AfterEndMark, 0, 16}}},
        CheckCase{
            "NoHyphen", kKot + "-pet$\r\n" + kDom + "$\r\n!", 2, {{ProblemKind::NoHyphen, 2, 10}}},
        CheckCase{"SingleLfEatsFirstLetters",
                  kKot + "-pet$\n" + kDom + "-home$\n" + kYama + "-pit$\n!",
                  3,
                  {{ProblemKind::BadSeparator, 2, 8}, {ProblemKind::BadSeparator, 3, 18}}},
        CheckCase{"NoSeparatorAtAll",
                  kKot + "-pet$" + kDom + "-home$\r\n!",
                  2,
                  {{ProblemKind::BadSeparator, 2, 8}}},
        // The game skips "$" CR and starts entry 2 at the LF; entry 3 starts
        // two bytes after the second "$", so the two overlap.
        CheckCase{"DoubledDollar",
                  kKot + "-pet$$\r\n" + kDom + "-home$\r\n!",
                  3,
                  {{ProblemKind::BadSeparator, 2, 8}, {ProblemKind::NoKey, 2, 10}}},
        CheckCase{"BlankLineBetweenEntries",
                  kKot + "-pet$\r\n\r\n" + kDom + "-home$\r\n!",
                  2,
                  {{ProblemKind::NoKey, 2, 10}}},
        CheckCase{"FileStartsWithLineBreak",
                  "\r\n" + kKot + "-pet$\r\n!",
                  1,
                  {{ProblemKind::NoKey, 1, 0}}},
        CheckCase{"ShortI", Cp("йод") + "-x$\r\n!", 1, {{ProblemKind::NoKey, 1, 0}}},
        CheckCase{"Yo", Cp("ёж") + "-x$\r\n!", 1, {{ProblemKind::NoKey, 1, 0}}},
        CheckCase{"Capital", Cp("кОт") + "-x$\r\n!", 1, {{ProblemKind::NoKey, 1, 1}}},
        CheckCase{"DigitAndSpace", kKot + " 2-x$\r\n!", 1, {{ProblemKind::NoKey, 1, 3}}},
        CheckCase{"Utf8File",
                  "кот-pet$\r\n!",
                  1,
                  {{ProblemKind::Utf8Text, 0, 0}, {ProblemKind::NoKey, 1, 0}}},
        CheckCase{"EmptyWord", "-hint$\r\n!", 1, {{ProblemKind::EmptyWord, 1, 0}}},
        CheckCase{"SameWordTwice",
                  kKot + "-a$\r\n" + kDom + "-b$\r\n" + kKot + "-c$\r\n!",
                  3,
                  {{ProblemKind::DuplicateWord, 3, 16}}},
        CheckCase{"TwentyLetterWord",
                  std::string(20, '\xE0') + "-x$\r\n!",
                  1,
                  {{ProblemKind::WordTooWide, 1, 9}, {ProblemKind::WordTooLong, 1, 19}}},
        CheckCase{"EightyByteHint",
                  kKot + "-" + std::string(80, 'h') + "$\r\n!",
                  1,
                  {{ProblemKind::HintTooLong, 1, 83}}},
        CheckCase{"HundredByteEntry",
                  kKot + "-" + std::string(96, 'h') + "$\r\n!",
                  1,
                  {{ProblemKind::HintTooLong, 1, 83}, {ProblemKind::EntryTooLong, 1, 99}}},
        CheckCase{"LongEntryWithoutHyphen",
                  std::string(150, '\xE0') + "$\r\n!",
                  1,
                  {{ProblemKind::NoHyphen, 1, 0},
                   {ProblemKind::WordTooWide, 1, 9},
                   {ProblemKind::WordTooLong, 1, 19},
                   {ProblemKind::EntryTooLong, 1, 99}}},
        // A NUL ends the word or hint the game takes; the "-" after it
        // still splits the entry.
        CheckCase{"NulInWord",
                  Cp("ко") + std::string(1, '\0') + Cp("т") + "-x$\r\n!",
                  1,
                  {{ProblemKind::NulByte, 1, 2}}},
        CheckCase{"NulInHint",
                  kKot + "-ab" + std::string(1, '\0') + "cd$\r\n!",
                  1,
                  {{ProblemKind::NulByte, 1, 6}}},
        CheckCase{"NulFirstInWord",
                  std::string(1, '\0') + kKot + "-x$\r\n!",
                  1,
                  {{ProblemKind::NulByte, 1, 0}, {ProblemKind::EmptyWord, 1, 0}}},
        CheckCase{"NineLetterWord", std::string(9, '\xE0') + "-x$\r\n!", 1, {}},
        CheckCase{"TenLetterWord",
                  std::string(10, '\xE0') + "-x$\r\n!",
                  1,
                  {{ProblemKind::WordTooWide, 1, 9}}},
        CheckCase{"Utf16File",
                  std::string("\xFF\xFE:\x04-\0$\0", 8),
                  1,
                  {{ProblemKind::ByteOrderMark, 0, 0},
                   {ProblemKind::NoKey, 1, 2},
                   {ProblemKind::NulByte, 1, 5},
                   {ProblemKind::UnclosedText, 2, 7},
                   {ProblemKind::NoEndMark, 0, 8}}},
        CheckCase{"Utf8ByteOrderMark",
                  "\xEF\xBB\xBF" + kKot + "-x$\r\n!",
                  1,
                  {{ProblemKind::ByteOrderMark, 0, 0}, {ProblemKind::NoKey, 1, 1}}},
        CheckCase{"HundredTwentyEightEntries",
                  Entries(128) + "!",
                  128,
                  {{ProblemKind::TooManyEntries, 128, 127 * 7}}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckReportText, NamesEntryOffsetAndWhatTheGameWillDo) {
    const std::string bytes = (kKot + "-pet$\n" + kDom + "-home$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "запись 2, байт 8: после «$» записи 1 не CR LF: игра пропускает ровно два байта "
              "(LF и «д»), и слово записи 2 читается как «ом»");
    EXPECT_EQ(dict::FormatSummary(report), "Записей: 2, проблем: 1");
}

TEST(CheckReportText, WholeFileProblemsSayFile) {
    const std::string bytes = (kKot + "-pet$\r\n");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "файл, байт 10: нет завершающего «!» после последней записи");
}

TEST(CheckReportText, NamesEveryMissingKeyOnceWithTheWayOut) {
    const std::string bytes = (Cp("ёлкаЁй ёж") + "-x$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].message,
              "слово «ёлкаЁй ёж» не отгадать: нет клавиши для «ё» (пишите «е»), «Ё» (пишите "
              "«е»), «й», пробел");
}

// The real window font: a row of Ш is far wider than the hint line, a short
// word far narrower, whatever sans face the machine has.
TEST(HintWidth, ReportsEachTooWideLineAtItsOffset) {
    const std::string wide(40, '\xD8');
    const std::string bytes = (kKot + "-" + wide + "$\r\n" + kDom + "-short\r\n" + wide + "$\r\n" +
                               kYama + "-" + Cp("Яма в земле") + "$\r\n!");
    const dict::CheckReport report = dict::CheckDictionary(bytes, dict::HintLineMeasure());
    EXPECT_EQ(Found(report), (std::vector<Expected>{{ProblemKind::HintTooWide, 1, 4},
                                                    {ProblemKind::HintTooWide, 2, 58}}));
}

TEST(HintWidth, MeasuresInTheWindowFont) {
    const auto measure = dict::HintLineMeasure();
    const auto width = [&](std::string_view line) { return measure.widths({line}).at(0); };
    EXPECT_GT(width(std::string(40, '\xD8')), kHintLineWidth);
    EXPECT_GT(width(kKot), 0);
    EXPECT_LT(width(kKot), kHintLineWidth / 4);
    EXPECT_LT(width(kKot), width(kKot + kKot));
}

TEST(CheckReportText, NulSaysWhatTheGameKeeps) {
    const dict::CheckReport report =
        dict::CheckDictionary(Cp("ко") + std::string(1, '\0') + Cp("т-под") + std::string(1, '\0') +
                                  Cp("сказка") + "$\r\n!",
                              {});
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "запись 1, байт 2: в слове байт 0x00: на нём игра кончает слово, и загадано будет "
              "«ко» из 2 букв");
    EXPECT_EQ(dict::FormatProblem(report.problems[1]),
              "запись 1, байт 8: в подсказке байт 0x00: на нём игра кончает подсказку и покажет "
              "только «под»");
}

// Slot p runs from x = 50 + 20p to 65 + 20p: before the first miss the
// 239-pixel window cuts slot 9 and hides the rest; after it slot 10 lies
// under the miss column (x = 247) and slots from 11 on under the gallows.
TEST(LongWord, NamesTheSlotsTheBoardHides) {
    EXPECT_EQ(dict::HiddenSlots(9), "");
    EXPECT_EQ(dict::HiddenSlots(10),
              "из 10 букв не видно на доске целиком: до первого промаха (окно шириной 239) "
              "клетка 10 обрезана краем окна; берите слова до 9 букв");
    EXPECT_EQ(dict::HiddenSlots(11),
              "из 11 букв не видно на доске целиком: до первого промаха (окно шириной 239) "
              "клетка 10 обрезана краем окна, клетка 11 не видна; после него клетка 11 попадает "
              "под столбец промахов (x = 247); берите слова до 9 букв");
    EXPECT_EQ(dict::HiddenSlots(13),
              "из 13 букв не видно на доске целиком: до первого промаха (окно шириной 239) "
              "клетка 10 обрезана краем окна, клетки 11–13 не видны; после него клетка 11 "
              "попадает под столбец промахов (x = 247), клетки 12–13 попадают под виселицу "
              "(столб на x = 270); берите слова до 9 букв");
}

TEST(LongWord, CheckNamesTheEntryAndTheWord) {
    const dict::CheckReport report =
        dict::CheckDictionary(kKot + "-x$\r\n" + Cp("микроволновка-печь") + "$\r\n!", {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].entry, 2);
    EXPECT_EQ(report.problems[0].message, "слово «микроволновка» " + dict::HiddenSlots(13));
}

// The hint line is 33 pixels high: two lines of the 11-pixel font show
// whole, a third runs over the word row.
TEST(HintLines, MoreLinesThanTheHintLineShowsAreReported) {
    const dict::HintMeasure measure = dict::HintLineMeasure();
    ASSERT_EQ(measure.lines, 2);
    const std::string two = kKot + "-a\r\nb$\r\n";
    const std::string three = kDom + "-a\r\nb\nc\rd$\r\n";
    const dict::CheckReport report = dict::CheckDictionary(two + three + "!", measure);
    EXPECT_EQ(Found(report),
              (std::vector<Expected>{{ProblemKind::HintTooManyLines, 2, two.size() + 4 + 5}}));
    EXPECT_NE(report.problems.at(0).message.find("из 4 строк"), std::string::npos)
        << report.problems.at(0).message;
}

TEST(List, NumbersAndSplitsEntriesAsTheGameReadsThem) {
    const std::string bytes =
        (kKot + "-" + Cp("Домашний зверь") + "$\n" + kDom + "-a\r\nb$\r\n-x$\r\n!");
    const auto entries = dict::ListDictionary(bytes);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(dict::FormatListedEntry(entries[0]), "1. кот - Домашний зверь");
    EXPECT_EQ(dict::FormatListedEntry(entries[1]), "2. ом - a\\r\\nb");  // the LF ate the д
    EXPECT_EQ(dict::FormatListedEntry(entries[2]), "3.  - x");
}

TEST(List, ShowsWordAndHintUpToANulAsTheGameDoes) {
    const auto entries = dict::ListDictionary(Cp("ко") + std::string(1, '\0') + Cp("т-под") +
                                              std::string(1, '\0') + Cp("сказка") + "$\r\n!");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(dict::FormatListedEntry(entries[0]), "1. ко - под");
}

}  // namespace
