// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictCodec.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "DictTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using dict::Finding;
using dict_test::Cp;

// Exercises the dictionary compiler from both ends: text sources go into BuildDictionary, and the
// bytes, entry counts, errors and warnings that come out are compared with expected values. Many
// tests then pass the built bytes to CheckDictionary or ListDictionary, so that the three must
// agree on verdicts, numbering and escapes. Issues reduces messages to pairs of finding and line,
// in the order they were reported, so a comparison also fails on an extra, lost or reordered
// message. The last tests apply the same steps to the bundled source and dictionary, where even a
// warning is a failure.
std::vector<std::pair<Finding, int>> Issues(const std::vector<dict::SourceMessage>& messages) {
    std::vector<std::pair<Finding, int>> issues;
    for (const auto& m : messages) {
        issues.emplace_back(m.issue, m.line);
    }
    return issues;
}

TEST(Build, WritesTheGamesLayout) {
    const std::string source =
        "\xEF\xBB\xBF# a comment\n"
        "Кот - Домашний зверь\r\n"
        "\n"
        "   \t \n"
        "  # an indented comment\n"
        "дом\tгде живут - и спят\n"
        "  ЯМА   -   ёлка - не яма  \n"
        "ъ - ";
    const dict::BuildResult result = dict::BuildDictionary(source, {});
    // GoogleTest evaluates the streamed text only when the assertion fails, so errors.front() is
    // not called on the empty list of a successful build.
    ASSERT_TRUE(result.Built()) << dict::FormatSourceMessage(result.errors.front());
    EXPECT_EQ(Issues(result.warnings),
              (std::vector<std::pair<Finding, int>>{{Finding::EmptyHint, 8}}));
    EXPECT_EQ(result.entries, 4);
    // Each entry is word, "-", hint, "$" and CR LF; a single "!" closes the dictionary. An empty
    // hint still keeps its "-" and "$".
    EXPECT_EQ(result.dictionary, Cp("кот-Домашний зверь$\r\n"
                                    "дом-где живут - и спят$\r\n"
                                    "яма-ёлка - не яма$\r\n"
                                    "ъ-$\r\n!"));
}

struct RefusalCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only ASCII
    // letters, digits and underscores.
    const char* name;
    // A std::string rather than a C string, because the UTF-16 cases contain zero bytes. These are
    // built with an explicit length (10 or 16 bytes); without it the text would end at the first
    // zero.
    std::string source;
    std::vector<std::pair<Finding, int>> errors;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure.
// Without it the parameter would be shown as a dump of the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// Refusal is all or nothing: even where good lines stand beside the bad one, no part of the
// dictionary may come out. The errors are compared as a whole list, so a second message for the
// same fault fails the case too.
TEST_P(RefusalTest, NamesTheLineAndBuildsNothing) {
    const RefusalCase& c = GetParam();
    const dict::BuildResult result = dict::BuildDictionary(c.source, {});
    EXPECT_FALSE(result.Built());
    EXPECT_EQ(Issues(result.errors), c.errors);
    EXPECT_TRUE(result.dictionary.empty());
    for (const auto& e : result.errors) {
        EXPECT_FALSE(e.message.empty());
    }
}

const std::string kGood = "кот - зверь\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusalTest,
    testing::Values(
        RefusalCase{"Empty", "", {{Finding::NoEntries, 0}}},
        RefusalCase{"OnlyComments", "# nothing\n\n", {{Finding::NoEntries, 0}}},
        RefusalCase{"NotUtf8", kGood + Cp("дом - где живут") + "\n", {{Finding::NotUtf8, 2}}},
        RefusalCase{"NoSplit", kGood + "дом-где живут\n", {{Finding::NoSplit, 2}}},
        RefusalCase{"EmojiInHint", kGood + "дом - 🏠\n", {{Finding::NotInCodePage, 2}}},
        RefusalCase{
            "LatinWithAccentInWord", kGood + "café - кофейня\n", {{Finding::NotInCodePage, 2}}},
        RefusalCase{"ShortI", kGood + "йод - элемент\n", {{Finding::NoKey, 2}}},
        RefusalCase{"Yo", "Ёж - колючий\n", {{Finding::NoKey, 1}}},
        RefusalCase{"HyphenInWord", "северо-запад - сторона\n", {{Finding::NoKey, 1}}},
        RefusalCase{"TwoWords", "белый медведь - зверь\n", {{Finding::NoKey, 1}}},
        RefusalCase{"EmptyWord", " - подсказка\n", {{Finding::EmptyWord, 1}}},
        RefusalCase{
            "TwentyLetterWord", "аааааааааааааааааааа - длинное\n", {{Finding::WordTooLong, 1}}},
        RefusalCase{"EightyCharacterHint",
                    "кот - " + std::string(80, 'h') + "\n",
                    {{Finding::HintTooLong, 1}}},
        RefusalCase{"DollarInHint", "кот - цена 5$\n", {{Finding::HintBadByte, 1}}},
        RefusalCase{"EndMarkInHint", "кот - мяу!\n", {{Finding::HintBadByte, 1}}},
        RefusalCase{"TabInsideHint", "кот\tзверь\tдомашний\n", {{Finding::HintBadByte, 1}}},
        RefusalCase{"LeadingTab", kGood + "\tдом\tжильё\n", {{Finding::LeadingTab, 2}}},
        RefusalCase{"LatinLookAlike", "дoм - жильё\n", {{Finding::NoKey, 1}}},
        RefusalCase{"UnknownEscape", "кот - мяу\\qмяу\n", {{Finding::BadEscape, 1}}},
        RefusalCase{"HalfAByteEscape", "кот - мяу\\x0\n", {{Finding::BadEscape, 1}}},
        // An escape that stands for a byte check refuses gets check's verdict.
        RefusalCase{"EscapedTab", "кот - мяу\\tмяу\n", {{Finding::HintBadByte, 1}}},
        RefusalCase{"EscapedControlByte", "кот - мяу\\x01\n", {{Finding::HintBadByte, 1}}},
        RefusalCase{"BackslashAtTheEnd", "кот - мяу\\\n", {{Finding::BadEscape, 1}}},
        RefusalCase{"EscapedDollarStillEndsTheEntry", "кот - 5\\$\n", {{Finding::BadEscape, 1}}},
        RefusalCase{"Utf16LittleEndian",
                    std::string("\xFF\xFE\x3A\x04 \0-\0 \0", 10),
                    {{Finding::Utf16Text, 0}}},
        RefusalCase{"Utf16BigEndian",
                    std::string("\xFE\xFF\x04\x3A\0 \0-\0 ", 10),
                    {{Finding::Utf16Text, 0}}},
        RefusalCase{"Utf16WithoutByteOrderMark",
                    std::string("\x3A\x04\x3E\x04\x42\x04 \0-\0 \0\x37\x04\n\0", 16),
                    {{Finding::Utf16Text, 0}}},
        RefusalCase{"SameWordTwiceAnyCase",
                    kGood + "дом - жильё\nКОТ - снова\n",
                    {{Finding::DuplicateWord, 3}}},
        // Every bad line is named, not just the first.
        RefusalCase{"SeveralLines",
                    "йод - x\nкот - y\nёж - z\nмяч\n",
                    {{Finding::NoKey, 1}, {Finding::NoKey, 3}, {Finding::NoSplit, 4}}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(Build, MessagesNameLineAndCharacter) {
    const dict::BuildResult result = dict::BuildDictionary(kGood + "дом - 🏠\nЁж - колючий\n", {});
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[0]),
              "строка 2: ошибка: в подсказке знак «🏠» (U+1F3E0), которого нет в кодировке игры "
              "(Windows-1251). Замените его или уберите.");
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[1]),
              "строка 3: ошибка: слово «ёж» не отгадать: нет кнопки для буквы ё. Вместо ё "
              "пишите е.");
}

// A repeated word names the line of its first use, as check names the entry.
TEST(Build, RepeatedWordNamesTheLineItFirstStoodOn) {
    const dict::BuildResult result =
        dict::BuildDictionary("# слова\nдом - жильё\n\nкот - зверь\nКОТ - снова\n", {});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[0]),
              "строка 5: ошибка: слово «кот» уже было в строке 4: игра может загадать его "
              "дважды. Оставьте одну из этих строк.");
    // The same three entries as a built dictionary, where check counts entries instead of lines.
    // The first two take 12 bytes each (3 for the word, 1 for "-", 5 for the hint, 3 for "$" and
    // CR LF), so the third begins at character 25, counting from 1.
    const dict::CheckReport report =
        dict::CheckDictionary(Cp("дом-жильё$\r\nкот-зверь$\r\nкот-снова$\r\n!"), {});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(dict::FormatProblem(report.problems[0]),
              "запись 3, знак 25: ошибка: слово «кот» уже было в записи 2: игра может загадать его "
              "дважды. Оставьте одну из этих записей.");
}

TEST(Build, NamesUtf16AndItsByteOrderMark) {
    // The length is given because the text holds zero bytes. As the fault concerns the whole
    // source, the expected message has no line number in front.
    const dict::BuildResult result =
        dict::BuildDictionary(std::string("\xFF\xFE\x3A\x04 \0-\0 \0", 10), {});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[0]),
              "ошибка: список слов в кодировке UTF-16 (начинается со знаков 0xFF 0xFE), а нужна "
              "кодировка UTF-8. Сохраните список в кодировке UTF-8.");
}

// What an editor puts where " - " goes, a word typed in Latin, and a sign
// nobody sees are each named as the author sees them.
TEST(Build, NamesWhatTheAuthorSees) {
    // The full message is compared, not just the finding, because the advice differs with the
    // cause: for a dash it quotes the author's own line with the hyphen put right, and for a zero
    // width space (U+200B) it names the visible letters on either side.
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {
             Case{"кот — зверь",
                  "строка 1: ошибка: между словом и подсказкой стоит тире «—», а нужен дефис с "
                  "пробелами: «кот - зверь». Замените тире дефисом."},
             Case{"кот – зверь",
                  "строка 1: ошибка: между словом и подсказкой стоит тире «–», а нужен дефис с "
                  "пробелами: «кот - зверь». Замените тире дефисом."},
             Case{"дуб\u00A0- дерево",
                  "строка 1: ошибка: у «-» между словом и подсказкой стоит неразрывный пробел. "
                  "Сотрите его и поставьте обычный пробел."},
             Case{"mouse - мышь",
                  "строка 1: ошибка: слово «mouse» не отгадать: оно написано латинскими буквами, а "
                  "кнопки в игре только русские. Напишите слово по-русски или выберите другое."},
             Case{"зве\u200Bрь - x",
                  "строка 1: ошибка: в слове невидимый знак (U+200B) между «е» и «р»: такого "
                  "знака нет в кодировке игры (Windows-1251). Сотрите слово и наберите его "
                  "заново."},
         }) {
        const dict::BuildResult result = dict::BuildDictionary(std::string(c.line) + "\n", {});
        // Errors[0] is read below, so the count is asserted first; a failure here ends the whole
        // test, including the cases still to come.
        ASSERT_EQ(result.errors.size(), 1u) << c.line;
        EXPECT_EQ(dict::FormatSourceMessage(result.errors[0]), c.error);
    }
}

// A hyphen at the end of the line is a word with an empty hint, whether a
// space follows it or not: the same warning, and the entry is written.
TEST(Build, HyphenAtTheEndIsAnEmptyHint) {
    // The first form has no space after the hyphen, so a search for " - " alone would not find a
    // separator in it and would report NoSplit.
    for (const char* line : {"сом -", "сом - ", "сом -  "}) {
        const dict::BuildResult result = dict::BuildDictionary(std::string(line) + "\n", {});
        EXPECT_TRUE(result.errors.empty()) << line;
        ASSERT_EQ(result.warnings.size(), 1u) << line;
        EXPECT_EQ(result.warnings[0].issue, Finding::EmptyHint) << line;
        EXPECT_EQ(result.dictionary, Cp("сом-$\r\n!")) << line;
    }
    // No hyphen at all is still no split.
    const dict::BuildResult none = dict::BuildDictionary("сом\n", {});
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0].issue, Finding::NoSplit);
}

// Whatever a line holds, a message shows it escaped: an ESC sequence in a
// word must not reach the terminal.
TEST(Build, MessagesEscapeControlCharacters) {
    // The first word hides a terminal colour sequence, the second hint a right-to-left override
    // (U+202E), which would turn round the display of the text after it. The messages must give
    // the first as the visible text \x1B and the second by its code point.
    const dict::BuildResult result =
        dict::BuildDictionary("к\x1B[31mот - зверь\nдом - \u202Eлом\n", {});
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[0]),
              "строка 1: ошибка: слово «к\\x1B[31mот» не отгадать: нет кнопок для латинской "
              "буквы m, цифр 3 и 1, знака «[», а также знака с кодом 0x1B. Оставьте в слове только "
              "русские буквы или выберите другое слово.");
    EXPECT_EQ(dict::FormatSourceMessage(result.errors[1]),
              "строка 2: ошибка: в подсказке знак U+202E перед «л»: такого знака нет в кодировке "
              "игры (Windows-1251). Сотрите подсказку и наберите её заново.");
}

// All three findings here are warnings, so every one of the 128 entries must still be built.
TEST(Build, WarnsButBuildsTooManyEntriesAndTooWideHints) {
    std::string source;
    // The 31 letters that can stand in a word: the Russian alphabet without ё and й, which have no
    // key in the game.
    const std::u32string keys = U"абвгдежзиклмнопрстуфхцчшщъыьэюя";
    for (int i = 0; i < 128; ++i) {
        std::string word;
        // Writes i in base 31 with letters as digits, so that no two of the 128 words are alike; a
        // repeat would be an error and stop the build. For i = 7 the digits are 0 and 7, which
        // gives "аз".
        for (const char32_t c : {keys[i / 31], keys[i % 31]}) {
            dict::AppendUtf8(word, c);
        }
        if (i == 7) {
            word += "абвгдежзик";  // 12 letters
        }
        source += word + " - " + (i == 5 ? std::string(40, 'W') : "x") + "\n";
    }
    // The width warning expected below is judged with this measure; the tests that pass {} instead
    // expect no finding about width.
    const dict::BuildResult result = dict::BuildDictionary(source, dict::HintLineMeasure());
    EXPECT_TRUE(result.Built());
    EXPECT_EQ(result.entries, 128);
    EXPECT_EQ(
        Issues(result.warnings),
        (std::vector<std::pair<Finding, int>>{
            {Finding::HintTooWide, 6}, {Finding::LongWord, 8}, {Finding::TooManyEntries, 128}}));
    EXPECT_EQ(result.warnings[1].message, dict::HiddenLetters("«азабвгдежзик»", 12));
}

// What build writes, check passes and list gives back as it was written.
TEST(Build, RoundTripsThroughCheckAndList) {
    const std::string longWord = "щъыьэюяабвгдежзиклм";  // 19 letters
    // Signs outside ASCII that the game's code page does have. The first part is 37 characters,
    // one byte each there, and 42 dots bring it to 79, the full length of a hint. Whoever edits
    // the text must count the dots again.
    const std::string longHint = "«Ёлки-палки», — сказал он; №5, 100% €" + std::string(42, '.');
    const std::string source =
        "Я - последняя буква\n" + longWord + " - " + longHint + "\nнопрстуфхцчш - остальные\n";
    const dict::BuildResult result = dict::BuildDictionary(source, {});
    ASSERT_TRUE(result.Built()) << dict::FormatSourceMessage(result.errors.front());
    // Keeps the hint exactly at the limit, so that the test goes on covering the longest hint if
    // the text or the constant changes.
    ASSERT_EQ(Cp(longHint).size(), dict::kMaxHintBytes);

    // Build warned about the long words; check says the same, and nothing else.
    EXPECT_EQ(Issues(result.warnings), (std::vector<std::pair<Finding, int>>{
                                           {Finding::LongWord, 2}, {Finding::LongWord, 3}}));
    const dict::CheckReport report = dict::CheckDictionary(result.dictionary, {});
    EXPECT_EQ(report.entries, 3);
    for (const auto& p : report.problems) {
        // Entries are numbered from 1, and entry 1 is the single letter "я", which cannot be a
        // long word. The two reports allowed are those for entries 2 and 3.
        if (p.kind != dict::Finding::LongWord || p.entry == 1) {
            ADD_FAILURE() << dict::FormatProblem(p);
        }
    }
    EXPECT_EQ(report.problems.size(), 2u);
    const auto entries = dict::ListDictionary(result.dictionary);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].word, Cp("я"));
    EXPECT_EQ(entries[1].word, Cp(longWord));
    EXPECT_EQ(entries[1].hint, Cp(longHint));
    EXPECT_EQ(entries[2].hint, Cp("остальные"));
}

// Editors end lines in CR LF, LF or a lone CR (old Macs); all are lines.
TEST(Build, ReadsEveryKindOfLineEnd) {
    // Writing the line end twice leaves an empty line between the entries, which must vanish for
    // each kind. The output has CR LF whatever the source used.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        const dict::BuildResult result =
            dict::BuildDictionary("кот - зверь" + end + end + "дом - жильё" + end, {});
        ASSERT_TRUE(result.Built())
            << dict::Printable(end) << ": " << dict::FormatSourceMessage(result.errors.front());
        EXPECT_EQ(result.dictionary, Cp("кот-зверь$\r\nдом-жильё$\r\n!")) << dict::Printable(end);
    }
    const dict::BuildResult mixed = dict::BuildDictionary("кот - зверь\rдом\n", {});
    ASSERT_EQ(mixed.errors.size(), 1u);
    EXPECT_EQ(mixed.errors[0].line, 2);  // the lone CR ended line 1
}

// "\n" is a line break of the hint, "\\" a backslash; nothing else is an
// escape.
TEST(Build, HintEscapesStandForALineBreakAndABackslash) {
    // Once C++ has read its own escapes, the second hint is a\\nb\\\\. Pairs are taken from the
    // left: the first two backslashes give one, so the n after them is a plain letter and no line
    // break arises.
    const dict::BuildResult result =
        dict::BuildDictionary("кот - первая\\nвторая\nдом - a\\\\nb\\\\\\\\\n", {});
    ASSERT_TRUE(result.Built()) << dict::FormatSourceMessage(result.errors.front());
    EXPECT_EQ(result.dictionary, Cp("кот-первая\r\nвторая$\r\nдом-a\\nb\\\\$\r\n!"));
    const auto entries = dict::ListDictionary(result.dictionary);
    ASSERT_EQ(entries.size(), 2u);
    // Listing escapes again, so each line equals what the author typed, without the line end.
    EXPECT_EQ(dict::FormatListedEntry(entries[0]), "кот - первая\\nвторая");
    EXPECT_EQ(dict::FormatListedEntry(entries[1]), "дом - a\\\\nb\\\\\\\\");

    // A Windows path is a likely way to meet this: the "\d" in C:\dir is refused rather than kept
    // as it stands.
    const dict::BuildResult bad = dict::BuildDictionary("кот - C:\\dir\n", {});
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(
        dict::FormatSourceMessage(bad.errors[0]),
        "строка 1: ошибка: в подсказке «\\d»: такого сочетания с обратной косой чертой нет. Для "
        "перехода на новую строку пишите «\\n», а саму черту — двумя: «\\\\».");
}

// A hint's CR LF, lone CR and lone LF each come back from list and build as
// they were, byte for byte: the hint line shows each its own way.
TEST(Build, ListThenBuildKeepsEveryLineBreakOfAHint) {
    // The last entry sets breaks side by side. Its LF followed by CR is not a CR LF pair, so it
    // must be listed as two escapes, \x0A and \r, and not as \n.
    const std::string dictionary =
        Cp("кот-раз\r\nдва$\r\nдом-раз\rдва$\r\nяма-раз\nдва$\r\n"
           "сок-а\r\rб\n\nв\n\r\\г$\r\n!");
    std::string listed;
    for (const dict::ListedEntry& entry : dict::ListDictionary(dictionary)) {
        listed += dict::FormatListedEntry(entry) + "\n";
    }
    EXPECT_EQ(listed,
              "кот - раз\\nдва\nдом - раз\\rдва\nяма - раз\\x0Aдва\n"
              "сок - а\\r\\rб\\x0A\\x0Aв\\x0A\\r\\\\г\n");
    const dict::BuildResult built = dict::BuildDictionary(listed, {});
    ASSERT_TRUE(built.Built()) << dict::FormatSourceMessage(built.errors.front());
    // Both sides go through Printable so that a failure shows the control characters as readable
    // text.
    EXPECT_EQ(dict::Printable(built.dictionary), dict::Printable(dictionary));
    // The escapes take either case of hex digits.
    const dict::BuildResult lower = dict::BuildDictionary("кот - a\\x0ab\\xE0\n", {});
    ASSERT_TRUE(lower.Built()) << dict::FormatSourceMessage(lower.errors.front());
    // An \x escape takes exactly two digits: in \x0ab the b is a letter of the hint, although it
    // could be a hex digit. The byte made is a lone LF, not CR LF, and \xE0 is put in as that very
    // byte of the code page.
    EXPECT_EQ(lower.dictionary, "\xEA\xEE\xF2-a\nb\xE0$\r\n!");
}

// One fault, one verdict: what check calls a warning, build warns about and
// builds; what check calls an error, build refuses.
TEST(Build, GivesTheVerdictCheckGives) {
    // Build and check get the same measure; with different ones their verdicts on HintTooWide
    // could not be compared.
    const dict::HintMeasure measure = dict::HintLineMeasure();
    struct Case {
        const char* source;
        Finding finding;
    };
    // Each source has one fault only, since both build and check must report exactly one finding
    // for it.
    for (const Case& c : {
             Case{"микроволновка - печь\n", Finding::LongWord},
             Case{"кот - \n", Finding::EmptyHint},
             Case{"кот - ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ\n", Finding::HintTooWide},
             Case{"кот - раз\\nдва\\nтри\n", Finding::HintTooManyLines},
         }) {
        const dict::BuildResult result = dict::BuildDictionary(c.source, measure);
        ASSERT_TRUE(result.Built()) << c.source;
        ASSERT_EQ(result.warnings.size(), 1u) << c.source;
        EXPECT_EQ(result.warnings[0].issue, c.finding) << c.source;
        const dict::CheckReport report = dict::CheckDictionary(result.dictionary, measure);
        ASSERT_EQ(report.problems.size(), 1u) << c.source;
        EXPECT_EQ(report.problems[0].kind, c.finding) << c.source;
        EXPECT_EQ(report.errors, 0) << c.source;
        EXPECT_EQ(dict::SeverityOf(c.finding), dict::Severity::Warning);
    }
    // Only the severity is tested here; that build refuses these five is covered by the cases of
    // RefusalTest.
    for (const Finding error : {Finding::NoKey, Finding::EmptyWord, Finding::WordTooLong,
                                Finding::HintTooLong, Finding::DuplicateWord}) {
        EXPECT_EQ(dict::SeverityOf(error), dict::Severity::Error);
    }
}

// The bundled dictionary is kept beside its source, so a change to either one alone fails here
// until the dictionary is built again.
TEST(BundledDictionary, BuildsFromItsSourceByteForByte) {
    const std::string source = dict_test::ReadFile(TRIVULYA_BUNDLED_SOURCE);
    const std::string shipped = dict_test::ReadFile(TRIVULYA_BUNDLED_DICTIONARY);
    // Stops with the path when nothing could be read; otherwise an empty source would show up as a
    // less telling NoEntries error.
    ASSERT_FALSE(source.empty()) << TRIVULYA_BUNDLED_SOURCE;
    ASSERT_FALSE(shipped.empty()) << TRIVULYA_BUNDLED_DICTIONARY;
    const dict::BuildResult result = dict::BuildDictionary(source, dict::HintLineMeasure());
    for (const auto& m : result.errors) {
        ADD_FAILURE() << dict::FormatSourceMessage(m);
    }
    // Warnings do not stop a build, but the bundled dictionary may not have any.
    for (const auto& m : result.warnings) {
        ADD_FAILURE() << dict::FormatSourceMessage(m);
    }
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both dictionaries in full on a
    // failure.
    EXPECT_TRUE(result.dictionary == shipped) << "descriptor.tvl is not what descriptor.txt builds";
}

// An author may start from the bundled dictionary: list it, edit, build.
TEST(BundledDictionary, ListThenBuildGivesItBackByteForByte) {
    const std::string shipped = dict_test::ReadFile(TRIVULYA_BUNDLED_DICTIONARY);
    ASSERT_FALSE(shipped.empty()) << TRIVULYA_BUNDLED_DICTIONARY;
    std::string listed;
    for (const dict::ListedEntry& entry : dict::ListDictionary(shipped)) {
        // FormatListedEntry gives no line end of its own, so one is added to make each entry a
        // source line.
        listed += dict::FormatListedEntry(entry) + "\n";
    }
    const dict::BuildResult result = dict::BuildDictionary(listed, dict::HintLineMeasure());
    ASSERT_TRUE(result.Built()) << dict::FormatSourceMessage(result.errors.front());
    EXPECT_TRUE(result.dictionary == shipped) << "list then build changed the dictionary";
}

TEST(BundledDictionary, ChecksClean) {
    const std::string shipped = dict_test::ReadFile(TRIVULYA_BUNDLED_DICTIONARY);
    ASSERT_FALSE(shipped.empty()) << TRIVULYA_BUNDLED_DICTIONARY;
    const dict::CheckReport report = dict::CheckDictionary(shipped, dict::HintLineMeasure());
    // Guards against passing on nothing: without entries there might be no problems to report
    // either.
    EXPECT_GT(report.entries, 0);
    for (const auto& p : report.problems) {
        ADD_FAILURE() << dict::FormatProblem(p);
    }
}

}  // namespace
