// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program itself: its exit statuses and that a refused build
// writes nothing.
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "DictMessages.h"
#include "DictTestSupport.h"
#include "Dictionary.h"
#include "TempFolder.h"
#include "Version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dict::Finding;
using dict_test::Cp;
using dict_test::ReadFile;
using dict_test::WriteFile;

class ToolTest : public testing::Test {
  protected:
    // Runs the program with `arguments` (already quoted for the shell) in
    // the scratch folder, under `environment` (assignments for env); returns
    // its exit status, output in out.txt/err.txt unless `output` says where.
    // A program that waits on something is stopped, and fails the test.
    int Run(const std::string& arguments, const std::string& environment = "",
            const std::string& output = ">out.txt") {
        const std::string command = "cd '" + folder_.Path().string() + "' && env " + environment +
                                    " timeout 20 '" TRIVULYA_DICT_EXE "' " + arguments + " " +
                                    output + " 2>err.txt";
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status)) {
            ADD_FAILURE() << "did not exit normally: " << command;
            return -1;
        }
        EXPECT_NE(WEXITSTATUS(status), 124) << "had to be stopped: " << command;
        return WEXITSTATUS(status);
    }
    // Runs a shell script in the scratch folder, where TOOL names the program.
    int Script(const std::string& script) {
        const std::string command = "cd '" + folder_.Path().string() +
                                    "' && TOOL='" TRIVULYA_DICT_EXE "' && { " + script + "; }";
        const int status = std::system(command.c_str());
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return ReadFile(folder_ / "out.txt"); }
    std::string Err() const { return ReadFile(folder_ / "err.txt"); }

    TempFolder folder_;
};

TEST_F(ToolTest, ExitStatusSaysGoodProblemsOrWrongUse) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    WriteFile(folder_ / "bad.tvl", Cp("кот-зверь$\nдом-жильё$\r\n"));
    WriteFile(folder_ / "good.txt", "кот - зверь\n");

    struct Case {
        const char* arguments;
        int status;
    };
    for (const Case& c :
         {Case{"--help", 0}, Case{"check good.tvl", 0}, Case{"list bad.tvl", 0},
          Case{"build good.txt new.tvl", 0}, Case{"check bad.tvl", 1}, Case{"", 2},
          Case{"frobnicate good.tvl", 2}, Case{"check", 2}, Case{"check good.tvl bad.tvl", 2},
          Case{"build good.txt", 2}, Case{"check missing.tvl", 2}, Case{"check .", 2},
          Case{"build missing.txt new.tvl", 2}}) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.arguments << "\n" << Err();
    }
}

// Every verdict through the program: a file or word list with that finding
// (and, for a warning, no error besides), and the status it ends with: only
// warnings 0, an error 1. The finding is held to the library's report of the
// same bytes, so that each row shows the verdict it is named for.
TEST_F(ToolTest, EachVerdictEndsWithItsStatus) {
    struct Row {
        Finding finding;
        const char* command;  // check or build
        std::string bytes;
        int status;
    };
    const std::string kot = Cp("кот");
    const std::vector<Row> rows = {
        {Finding::SourceText, "check", "кот - зверь\n", 1},
        {Finding::Utf16Text, "check", std::string("\xFF\xFE:\x04-\0$\0", 8), 1},
        {Finding::NotText, "check", std::string(16, '\x01') + kot + "-x$\r\n!", 1},
        {Finding::Utf8Dictionary, "check", "кот-зверь$\r\nдом-жильё$\r\n!", 1},
        {Finding::Utf8Dictionary, "build", "кот-зверь$\r\nдом-жильё$\r\n!", 1},
        {Finding::ByteOrderMark, "check", "\xEF\xBB\xBF-" + kot + "$\r\n" + kot + "-x$\r\n!", 1},
        {Finding::NoEntries, "check", "!", 1},
        {Finding::UnclosedText, "check", kot + "-x$\r\n" + Cp("дом-y") + "\r\n!", 1},
        {Finding::AfterEndMark, "check", kot + "-x$\r\n!" + Cp("дом-y") + "$\r\n", 1},
        {Finding::BadSeparator, "check", kot + "-x$\n" + Cp("ддом-y") + "$\r\n!", 1},
        {Finding::NoHyphen, "check", kot + "$\r\n!", 1},
        {Finding::WordTooLong, "check", Cp("абвгдежзиклмнопрсту") + "ф" + "-x$\r\n!", 1},
        {Finding::HintTooLong, "check", kot + "-" + std::string(80, 'h') + "$\r\n!", 1},
        {Finding::NulByte, "check", kot + "-a" + std::string(1, '\0') + "b$\r\n!", 1},
        {Finding::EmptyWord, "check", "-x$\r\n!", 1},
        {Finding::NoKey, "check", Cp("йод-x$\r\n!"), 1},
        {Finding::DuplicateWord, "check", kot + "-x$\r\n" + kot + "-y$\r\n!", 1},
        {Finding::HintBadByte, "check", kot + "-a\tb$\r\n!", 1},
        {Finding::NoEndMark, "check", kot + "-x$\r\n", 0},
        {Finding::EmptyHint, "check", kot + "-$\r\n!", 0},
        {Finding::HintTooWide, "check", kot + "-" + std::string(40, '\xD8') + "$\r\n!", 0},
        {Finding::HintTooManyLines, "check", kot + "-a\r\nb\r\nc$\r\n!", 0},
        {Finding::LongWord, "check", Cp("абвгдежзик-x$\r\n!"), 0},
        {Finding::NotUtf8, "build", Cp("кот - зверь") + "\n", 1},
        {Finding::NoSplit, "build", "кот-зверь\n", 1},
        {Finding::LeadingTab, "build", "\tкот\tзверь\n", 1},
        {Finding::NotInCodePage, "build", "кот - 🐈\n", 1},
        {Finding::BadEscape, "build", "кот - мяу\\q\n", 1},
        {Finding::Utf16Text, "build", std::string("\xFF\xFE\x3A\x04 \0-\0 \0", 10), 1},
        {Finding::NoKey, "build", "кот - зверь\nйод - x\n", 1},
        {Finding::HintBadByte, "build", "кот - 5$\n", 1},
        {Finding::DuplicateWord, "build", "кот - зверь\nКот - снова\n", 1},
        {Finding::EmptyHint, "build", "кот - \n", 0},
        {Finding::HintTooWide, "build", "кот - " + std::string(40, 'W') + "\n", 0},
        {Finding::LongWord, "build", "абвгдежзик - x\n", 0},
    };
    const dict::HintMeasure measure = dict::HintLineMeasure();
    std::set<Finding> covered = {Finding::OverLimit, Finding::EntryTooLong,
                                 Finding::TooManyEntries};  // the tests below
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " " + dict::Printable(row.bytes));
        covered.insert(row.finding);
        std::set<Finding> found;
        if (std::string_view(row.command) == "check") {
            for (const auto& p : dict::CheckDictionary(row.bytes, measure).problems) {
                found.insert(p.kind);
            }
        } else {
            const dict::BuildResult result = dict::BuildDictionary(row.bytes, measure);
            for (const auto* messages : {&result.errors, &result.warnings}) {
                for (const auto& m : *messages) {
                    found.insert(m.issue);
                }
            }
        }
        EXPECT_TRUE(found.count(row.finding));
        for (const Finding finding : found) {
            EXPECT_TRUE(dict::SeverityOf(row.finding) == dict::Severity::Error ||
                        dict::SeverityOf(finding) == dict::Severity::Warning)
                << static_cast<int>(finding);
        }
        EXPECT_EQ(row.status, dict::SeverityOf(row.finding) == dict::Severity::Error ? 1 : 0);
        WriteFile(folder_ / "input", row.bytes);
        std::filesystem::remove(folder_ / "out.tvl");
        EXPECT_EQ(Run(std::string(row.command) + " input" +
                      (std::string_view(row.command) == "build" ? " out.tvl" : "")),
                  row.status)
            << Out() << Err();
        EXPECT_EQ(std::filesystem::exists(folder_ / "out.tvl"),
                  std::string_view(row.command) == "build" && row.status == 0);
    }
    for (const dict::Verdict& verdict : dict::VerdictTable()) {
        EXPECT_TRUE(covered.count(verdict.finding)) << static_cast<int>(verdict.finding);
    }
}

// Much more than the format's 127 entries is a warning in both, and so is
// a word list whose 128th entry comes on a later line.
TEST_F(ToolTest, TooManyEntriesIsAWarning) {
    std::string text;
    std::string dictionary;
    const std::string keys = "абвгдежзиклмнопрстуфхцчшщъыьэюя";
    for (int i = 0; i < 128; ++i) {
        const std::string word = keys.substr(static_cast<std::size_t>(i / 31) * 2, 2) +
                                 keys.substr(static_cast<std::size_t>(i % 31) * 2, 2);
        text += word + " - x\n";
        dictionary += Cp(word) + "-x$\r\n";
    }
    WriteFile(folder_ / "w.txt", "# список\n" + text);
    WriteFile(folder_ / "d.tvl", dictionary + "!");
    EXPECT_EQ(Run("check d.tvl"), 0) << Out();
    EXPECT_NE(Out().find("запись 128, знак 890: предупреждение: в словаре больше 127 записей (это "
                         "128-я): прежние версии игры читают такие словари с ошибками."),
              std::string::npos)
        << Out();
    EXPECT_EQ(Run("build w.txt new.tvl"), 0) << Out();
    EXPECT_NE(Out().find("w.txt: строка 129: предупреждение: в словаре больше 127 записей (это "
                         "128-я)"),
              std::string::npos)
        << Out();
    EXPECT_EQ(ReadFile(folder_ / "new.tvl"), dictionary + "!");
}

// An entry too long for the game's buffer is an error, check's and build's.
TEST_F(ToolTest, EntryTooLongIsAnError) {
    WriteFile(folder_ / "d.tvl", Cp("кот-") + std::string(96, 'h') + "$\r\n!");
    EXPECT_EQ(Run("check d.tvl"), 1);
    EXPECT_NE(Out().find("запись 1, знак 100: ошибка: запись длиннее 99 знаков"), std::string::npos)
        << Out();
    WriteFile(folder_ / "w.txt",
              std::string(20, 'h') + "\xD1\x8F - " + std::string(79, 'h') + "\n");
    EXPECT_EQ(Run("build w.txt new.tvl"), 1);
    EXPECT_NE(Out().find("w.txt: строка 1: ошибка: запись длиннее 99 знаков"), std::string::npos)
        << Out();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tvl"));
}

// A hint cut by the game is counted whole, and what shows of it is what the
// entry leaves: less than 79 signs when the entry is cut first.
TEST_F(ToolTest, HintTooLongIsCountedWholeWithWhatTheGameShows) {
    struct Case {
        std::string entry;
        const char* said;
    };
    for (const Case& c : {
             Case{Cp("кот-") + std::string(120, 'h'),
                  "подсказка длиннее 79 знаков (в ней 120): игра покажет только первые 79."},
             Case{Cp("кот-") + std::string(80, 'h'),
                  "подсказка длиннее 79 знаков (в ней 80): игра покажет только первые 79."},
             // 21 letters and a hyphen leave 77 of the entry's 99 signs.
             Case{Cp("абвгдежзиклмнопрстуфх-") + std::string(85, 'h'),
                  "подсказка длиннее 79 знаков (в ней 85): игра покажет только первые 77."},
         }) {
        WriteFile(folder_ / "d.tvl", c.entry + "$\r\n!");
        EXPECT_EQ(Run("check d.tvl"), 1);
        EXPECT_NE(Out().find(c.said), std::string::npos) << Out();
    }
    // One sign short of the cut: no finding of it.
    WriteFile(folder_ / "d.tvl", Cp("кот-") + std::string(79, 'h') + "$\r\n!");
    EXPECT_EQ(Run("check d.tvl"), 0) << Out();
}

// A list whose dictionary would pass the game's 16 MB is that one fault,
// with the line from which the game sees nothing; no entry of it is called
// unclosed, since the list has no "$".
TEST_F(ToolTest, ListPastTheGamesLimitIsOneFaultNamingItsLine) {
    const std::string keys = "абвгдежзиклмнопрстуфхцчшщъыьэюя";
    std::string text;
    std::size_t dictionaryBytes = 0;
    int firstLineLeftOut = 0;
    const std::string hint(70, 'h');
    for (int line = 1; dictionaryBytes < (std::size_t{17} << 20); ++line) {
        std::string word;
        for (int n = line; n > 0; n /= 31) {
            word += keys.substr(static_cast<std::size_t>(n % 31) * 2, 2);
        }
        text += word + " - " + hint + "\n";
        // In code page 1251: the word, "-", the hint, then "$" and CR LF.
        const std::size_t dollarAt = dictionaryBytes + word.size() / 2 + 1 + hint.size();
        if (firstLineLeftOut == 0 && dollarAt >= (std::size_t{16} << 20)) {
            firstLineLeftOut = line;
        }
        dictionaryBytes = dollarAt + 3;
    }
    WriteFile(folder_ / "big.txt", text);
    EXPECT_EQ(Run("build big.txt big.tvl"), 1);
    EXPECT_NE(Out().find("trivulya-dict: big.txt: ошибка: словарь из этого списка вышел бы больше "
                         "16 МБ, а дальше игра не читает: записи со строки " +
                         dict::msg::Number(static_cast<unsigned long long>(firstLineLeftOut)) +
                         " она не увидит. Разделите список на несколько списков.\n"),
              std::string::npos)
        << Out().substr(0, 2000);
    EXPECT_EQ(Out().find("«$»"), std::string::npos) << Out().substr(0, 2000);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "big.tvl"));
}

// What list writes, build reads back: a blank line before a word comes
// back as that, said in the list's terms; a code page hole is named by its
// code; a zero byte is to be taken out of the list.
TEST_F(ToolTest, BuildNamesWhatListWroteInTheListsTerms) {
    struct Case {
        const char* line;
        const char* said;
    };
    for (const Case& c : {
             Case{"\\nсобака - друг",
                  "строка 1: ошибка: слово «собака» начинается с «\\n» — так list показывает "
                  "лишний перевод строки перед словом в словаре. Уберите «\\n» из слова."},
             Case{"кот - мя\\x98у",
                  "строка 1: ошибка: в подсказке «\\x98»: знака с кодом 0x98 нет в кодировке "
                  "игры (Windows-1251). Уберите его."},
             Case{"ко\\nт - зверь",
                  "строка 1: ошибка: слово «ко\\nт» не отгадать: нет кнопки для перевода "
                  "строки. Уберите перевод строки из слова."},
             // A lone LF before the word, as list writes it.
             Case{"\\x0Aсобака - друг",
                  "строка 1: ошибка: слово «собака» начинается с «\\x0A» — так list показывает "
                  "лишний перевод строки перед словом в словаре. Уберите «\\x0A» из слова."},
             Case{"кот - мя\\x0",
                  "строка 1: ошибка: в подсказке «\\x0»: после «\\x» нужны две цифры кода, "
                  "например «\\x0A». Для перехода на новую строку пишите «\\n», а саму черту — "
                  "двумя: «\\\\»."},
             Case{"к\\x98т - зверь",
                  "строка 1: ошибка: в слове «\\x98»: знака с кодом 0x98 нет в кодировке игры "
                  "(Windows-1251). Уберите его."},
             Case{"кот - зве\\x00рь",
                  "строка 1: ошибка: в подсказке знак с кодом 0x00: на нём подсказка для игры "
                  "заканчивается, и игрок увидит только «зве». Уберите этот знак (в списке слов "
                  "— «\\x00») из подсказки."},
             Case{"кот - зв\u0301ерь",
                  "строка 1: ошибка: в подсказке знак ударения (U+0301) между «в» и «е»: такого "
                  "знака нет в кодировке игры (Windows-1251). Сотрите подсказку и наберите её "
                  "заново."},
         }) {
        WriteFile(folder_ / "w.txt", std::string(c.line) + "\n");
        EXPECT_EQ(Run("build w.txt w.tvl"), 1) << c.line;
        EXPECT_EQ(Out().rfind(std::string("trivulya-dict: w.txt: ") + c.said + "\n", 0), 0u)
            << Out();
    }
}

// build says the lines in their order, warnings among errors, as check
// keeps the file's.
TEST_F(ToolTest, BuildSaysItsFindingsInTheOrderOfTheLines) {
    WriteFile(folder_ / "w.txt", "дуб - \nкот - x$\n");
    EXPECT_EQ(Run("build w.txt w.tvl"), 1);
    const std::size_t warning = Out().find("w.txt: строка 1: предупреждение: пустая подсказка");
    const std::size_t error = Out().find("w.txt: строка 2: ошибка: в подсказке знак «$»");
    ASSERT_NE(warning, std::string::npos) << Out();
    ASSERT_NE(error, std::string::npos) << Out();
    EXPECT_LT(warning, error) << Out();
}

// A «!» inside a later entry is one fault, where it stands; an unclosed
// last entry is shown without its line break.
TEST_F(ToolTest, EndMarkInALaterEntryAndAnUnclosedOneAreSaidOnce) {
    WriteFile(folder_ / "cut.tvl", Cp("кот-x$\r\nпес-д!ру$\r\nдом-y$\r\n!"));
    EXPECT_EQ(Run("check cut.tvl"), 1);
    EXPECT_EQ(Out(),
              "trivulya-dict: cut.tvl: запись 2, знак 14: ошибка: «!» в записи 2 обрывает "
              "словарь: игра не увидит ни эту запись, ни 1 запись после неё. Уберите этот «!» или "
              "замените его точкой — похоже, он попал в подсказку.\n"
              "Записей: 1, ошибок: 1, предупреждений: 0\n");
    WriteFile(folder_ / "open.tvl", Cp("кот-x$\r\nпес-друг\r\n!"));
    EXPECT_EQ(Run("check open.tvl"), 1);
    EXPECT_NE(Out().find("запись «пес-друг» не закрыта знаком «$»"), std::string::npos) << Out();
    // What list leaves out, it says beside the list.
    EXPECT_EQ(Run("list cut.tvl"), 1);
    EXPECT_EQ(Out(), "кот - x\n");
    EXPECT_EQ(Err(),
              "trivulya-dict: cut.tvl: ошибка: «!» в записи 2 обрывает словарь: эту запись и "
              "ещё 1 запись после неё игра не видит, и в список они не попали. Если они нужны, "
              "уберите лишний «!» — где он, покажет команда check.\n");
    // An unclosed last entry before the final «!» is left out too, and said.
    EXPECT_EQ(Run("list open.tvl"), 1);
    EXPECT_EQ(Out(), "кот - x\n");
    EXPECT_NE(Err().find("последняя запись не закрыта знаком «$»"), std::string::npos) << Err();
}

TEST_F(ToolTest, CheckPrintsOneProblemALineThenTheSummary) {
    WriteFile(folder_ / "bad.tvl", Cp("кот-зверь$\nдом-жильё$\r\n"));
    ASSERT_EQ(Run("check bad.tvl"), 1);
    EXPECT_EQ(Out(),
              "trivulya-dict: bad.tvl: запись 2, знак 11: ошибка: после «$» записи 1 нет перевода "
              "строки Windows (CR LF): игра пропускает два знака после «$» — здесь это перевод "
              "строки (LF) и «д», — и слово записи 2 читается как «ом». Соберите словарь из "
              "списка слов командой build: она ставит переводы строк так, как нужно игре.\n"
              "trivulya-dict: bad.tvl: знак 24: предупреждение: нет «!» после последней записи: "
              "без него игра читает файл до конца. Допишите «!» в конец файла.\n"
              "Записей: 2, ошибок: 1, предупреждений: 1\n");
    EXPECT_EQ(Err(), "");
}

// Wrong use gets one line that says what was wrong and what is expected.
TEST_F(ToolTest, WrongUseGetsOneClearLine) {
    struct Case {
        const char* arguments;
        const char* error;
    };
    for (const Case& c : {
             Case{"frob",
                  "trivulya-dict: ошибка: неизвестная команда «frob». Наберите одну из команд: "
                  "build, check или list (подробнее: trivulya-dict --help).\n"},
             Case{"check",
                  "trivulya-dict: ошибка: команде check нужно одно имя — файл словаря. Наберите, "
                  "например: «trivulya-dict check descriptor.tvl».\n"},
             Case{"list a b",
                  "trivulya-dict: ошибка: команде list нужно одно имя — файл словаря. Наберите, "
                  "например: «trivulya-dict list descriptor.tvl».\n"},
             Case{"build w.txt",
                  "trivulya-dict: ошибка: команде build нужны два имени: список слов и словарь. "
                  "Наберите, например: «trivulya-dict build мои-слова.txt descriptor.tvl».\n"},
             // An option is not a command, and takes nothing after it.
             Case{"--help x",
                  "trivulya-dict: ошибка: лишние слова после --help. Наберите просто "
                  "«trivulya-dict --help».\n"},
             Case{"-h x",
                  "trivulya-dict: ошибка: лишние слова после -h. Наберите просто "
                  "«trivulya-dict -h».\n"},
             Case{"--version x",
                  "trivulya-dict: ошибка: лишние слова после --version. Наберите просто "
                  "«trivulya-dict --version».\n"},
             // The version goes without a command; an option unknown to
             // check is no file's name.
             Case{"check --version",
                  "trivulya-dict: ошибка: параметр --version набирают без команды. Наберите просто "
                  "«trivulya-dict --version».\n"},
             Case{"build w.txt --version",
                  "trivulya-dict: ошибка: параметр --version набирают без команды. Наберите просто "
                  "«trivulya-dict --version».\n"},
             Case{"--force build w.txt d.tvl",
                  "trivulya-dict: ошибка: параметр --force ставят после команды build. Наберите, "
                  "например: «trivulya-dict build --force мои-слова.txt descriptor.tvl».\n"},
             Case{"check ''",
                  "trivulya-dict: ошибка: пустое имя файла. Наберите имя, например: "
                  "«trivulya-dict check descriptor.tvl».\n"},
             Case{"build '' d.tvl",
                  "trivulya-dict: ошибка: пустое имя файла. Наберите имя, например: "
                  "«trivulya-dict build мои-слова.txt descriptor.tvl».\n"},
             Case{"check a.tvl --bogus",
                  "trivulya-dict: ошибка: неизвестный параметр «--bogus». Параметры и команды "
                  "программы показывает «trivulya-dict --help».\n"},
             Case{"check --bogus",
                  "trivulya-dict: ошибка: неизвестный параметр «--bogus». Параметры и команды "
                  "программы показывает «trivulya-dict --help».\n"},
             // build's names are files, unless one is an option we do not know.
             Case{"build -q a b",
                  "trivulya-dict: ошибка: неизвестный параметр «-q». Параметры и команды "
                  "программы показывает «trivulya-dict --help».\n"},
             Case{"--frob",
                  "trivulya-dict: ошибка: неизвестный параметр «--frob». Параметры и команды "
                  "программы показывает «trivulya-dict --help».\n"},
             // --force is build's own: elsewhere it is named, not taken for
             // an unknown option or a file.
             Case{"--force",
                  "trivulya-dict: ошибка: параметр --force бывает только у команды build. "
                  "Наберите, например: «trivulya-dict build --force мои-слова.txt "
                  "descriptor.tvl».\n"},
             Case{"check --force a.tvl",
                  "trivulya-dict: ошибка: параметр --force бывает только у команды build. "
                  "Наберите, например: «trivulya-dict build --force мои-слова.txt "
                  "descriptor.tvl».\n"},
             Case{"list a.tvl --force",
                  "trivulya-dict: ошибка: параметр --force бывает только у команды build. "
                  "Наберите, например: «trivulya-dict build --force мои-слова.txt "
                  "descriptor.tvl».\n"},
         }) {
        EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
        EXPECT_EQ(Out(), "") << c.arguments;
        EXPECT_EQ(Err(), c.error) << c.arguments;
    }
    ASSERT_EQ(Run(""), 2);
    EXPECT_NE(Err().find("trivulya-dict --help"), std::string::npos) << Err();
}

// Help asked for after a command is the help, not a file called --help.
TEST_F(ToolTest, HelpAfterACommandIsTheHelp) {
    ASSERT_EQ(Run("--help"), 0);
    const std::string help = Out();
    for (const char* arguments : {"list --help", "check -h", "build --help", "build w.txt -h"}) {
        EXPECT_EQ(Run(arguments), 0) << arguments;
        EXPECT_EQ(Out(), help) << arguments;
        EXPECT_EQ(Err(), "") << arguments;
    }
}

// A "!" in the first hint hides every entry: check says so once, where it
// is, and list names the same fault.
TEST_F(ToolTest, EndMarkInTheFirstHintIsOneFault) {
    WriteFile(folder_ / "bang.tvl", Cp("кот-домашний зв!ерь$\r\nдом-жильё$\r\nдуб-дерево$\r\n!"));
    EXPECT_EQ(Run("check bang.tvl"), 1);
    EXPECT_EQ(Out(),
              "trivulya-dict: bang.tvl: запись 1, знак 16: ошибка: «!» в записи 1 обрывает "
              "словарь: игра не увидит в нём ни одной записи, хотя в файле 3 записи. "
              "Уберите этот «!» или замените его точкой — похоже, он попал в подсказку.\n"
              "Записей: 0, ошибок: 1, предупреждений: 0\n");
    EXPECT_EQ(Run("list bang.tvl"), 1);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Err(),
              "trivulya-dict: bang.tvl: ошибка: словарь обрывается на «!» в первой записи, и игра "
              "не видит в нём ни одной записи. Уберите лишний «!» — где он, покажет команда "
              "check.\n");
    // At the very start it is not in an entry, and list says so as check does.
    WriteFile(folder_ / "start.tvl", "!" + Cp("кот-зверь$\r\n"));
    EXPECT_EQ(Run("list start.tvl"), 1);
    EXPECT_EQ(Err(),
              "trivulya-dict: start.tvl: ошибка: файл начинается с «!», и игра не видит в нём ни "
              "одной записи. Уберите этот «!» из начала файла.\n");
}

// A word list in another encoding is said once for the file, and a file
// that is no word list at all is named for what it is.
TEST_F(ToolTest, BuildSaysWhatAFileIsWhenItIsNoWordList) {
    const std::string cp1251 = Cp("кот - зверь\nдом - жильё\nдуб - дерево\n");
    WriteFile(folder_ / "w1251.txt", cp1251);
    WriteFile(folder_ / "one.txt", "кот - зверь\n" + Cp("дом - жильё") + "\nдуб - дерево\n");
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\nдом-жильё$\r\n!"));
    // A «$» at the end of a line of a list does not make it a dictionary.
    WriteFile(folder_ / "dollar.txt", Cp("доллар - Пишут знаком $\r\nкот - зверь\r\n"));
    std::string binary;
    for (int i = 0; i < 1024; ++i) {
        binary += static_cast<char>(i * 7 % 256);
    }
    WriteFile(folder_ / "picture.png", binary);
    WriteFile(folder_ / "utf16.txt", std::string("\xFF\xFE\x3A\x04\x3E\x04\x42\x04", 8));
    // NUL bytes are UTF-8, but a file of them is no text.
    WriteFile(folder_ / "zeros.txt", std::string(4096, '\0'));
    // A dictionary an editor saved as UTF-8.
    WriteFile(folder_ / "utf8.tvl", "кот-зверь$\r\nдом-жильё$\r\n!");
    WriteFile(folder_ / "comments.txt", "# мои слова\n\n# допишу потом\n");
    // A fault of the whole file has its own fix: the closing line does not
    // tell her to fix the list and run build again.
    const std::string whole = "\nСловарь не записан.\n";
    const std::string oneLine =
        "\nСловарь не записан: в списке слов 1 ошибка. Исправьте её и запустите build снова.\n";
    struct Case {
        const char* file;
        const char* error;
        const std::string& closing;
    };
    for (const Case& c : {
             Case{"w1251.txt",
                  "ошибка: список слов не в кодировке UTF-8 (похоже, он сохранён в кодировке "
                  "Windows-1251): в другой кодировке 3 строки, первая — строка 1. Откройте "
                  "список в текстовом редакторе и сохраните его в кодировке UTF-8.",
                  whole},
             Case{"dollar.txt",
                  "ошибка: список слов не в кодировке UTF-8 (похоже, он сохранён в кодировке "
                  "Windows-1251): в другой кодировке 2 строки, первая — строка 1. Откройте "
                  "список в текстовом редакторе и сохраните его в кодировке UTF-8.",
                  whole},
             Case{"one.txt",
                  "строка 2: ошибка: с 1-го знака строка не в кодировке UTF-8. Наберите эту строку "
                  "заново или сохраните список в кодировке UTF-8.",
                  oneLine},
             Case{"good.tvl",
                  "ошибка: это уже словарь, а не список слов. Список слов из него выводит команда "
                  "list, например: «trivulya-dict list good.tvl > мои-слова.txt».",
                  whole},
             Case{"picture.png",
                  "ошибка: это не список слов: в файле много знаков, которых не бывает в тексте, — "
                  "похоже на программу, картинку или архив. Укажите файл со списком слов в "
                  "кодировке UTF-8.",
                  whole},
             Case{"utf16.txt",
                  "ошибка: список слов в кодировке UTF-16 (начинается со знаков 0xFF 0xFE), а "
                  "нужна кодировка UTF-8. Сохраните список в кодировке UTF-8.",
                  whole},
             Case{"zeros.txt",
                  "ошибка: это не список слов: в файле много знаков, которых не бывает в тексте, — "
                  "похоже на программу, картинку или архив. Укажите файл со списком слов в "
                  "кодировке UTF-8.",
                  whole},
             Case{"utf8.tvl",
                  "ошибка: это словарь, но сохранён он в кодировке UTF-8, а игра читает словари "
                  "только в кодировке Windows-1251. Откройте файл в текстовом редакторе и "
                  "сохраните его в кодировке Windows-1251.",
                  whole},
             // Said in the list's terms: no "$", no advice to run build.
             Case{"comments.txt",
                  "ошибка: в списке слов нет ни одной записи (пустые строки и строки с «#» не "
                  "считаются). Допишите записи, по одной в строке, например: «кот - домашний "
                  "зверь».",
                  whole},
         }) {
        EXPECT_EQ(Run(std::string("build ") + c.file + " new.tvl"), 1) << c.file;
        EXPECT_EQ(Out(), std::string("trivulya-dict: ") + c.file + ": " + c.error + c.closing);
        EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tvl")) << c.file;
    }
}

// Checking what one wrote, not what build made of it, is a natural mistake:
// one line says so, however long the text.
TEST_F(ToolTest, CheckOfTheSourceTextSaysToBuildIt) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += "слово - подсказка номер " + std::to_string(i) + "\n";
    }
    WriteFile(folder_ / "words.txt", text);
    ASSERT_EQ(Run("check words.txt"), 1);
    EXPECT_EQ(Out(),
              "trivulya-dict: words.txt: ошибка: это список слов (текст в кодировке UTF-8), а не "
              "словарь. Соберите из него словарь командой build, например «trivulya-dict build "
              "мои-слова.txt descriptor.tvl».\n");
}

// A code page 1251 dictionary whose first 64 KiB end in two letters that no
// UTF-8 character starts with is a dictionary, not a word list.
TEST_F(ToolTest, CodePageLettersAtTheEndOfTheFirst64KiBAreADictionary) {
    WriteFile(folder_ / "d.tvl", std::string(65534, '$') + Cp("аб-в$\r\n!"));
    EXPECT_EQ(Run("check d.tvl"), 1);
    EXPECT_EQ(Out().find("исходный текст"), std::string::npos) << Out().substr(0, 300);
    EXPECT_NE(Out().find("\nЗаписей: 65 535, "), std::string::npos) << Out().substr(0, 300);
}

// A file of nothing but "$" has a bad entry every byte: the first hundred
// findings are shown and the rest counted.
TEST_F(ToolTest, ManyProblemsAreCountedNotPrinted) {
    WriteFile(folder_ / "dollars.tvl", std::string(3000, '$'));
    ASSERT_EQ(Run("check dollars.tvl"), 1);
    const std::string out = Out();
    std::size_t lines = 0;
    for (const char c : out) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, 102u) << out;
    // Entry 1 has an empty word; every later one has a bad separator too.
    EXPECT_NE(out.find("\nещё 5901 замечание (не показано)\n"), std::string::npos) << out;
    // More than the format's 127 entries and no "!": two warnings.
    EXPECT_NE(out.find("\nЗаписей: 3000, ошибок: 5999, предупреждений: 2\n"), std::string::npos)
        << out;
}

// Past the game's read limit the file does not exist for the game: check
// says so and reads no further. The file is sparse, so it costs no disk.
TEST_F(ToolTest, FileOverTheReadLimitIsAnError) {
    WriteFile(folder_ / "big.tvl", Cp("кот-зверь$\r\n!"));
    std::filesystem::resize_file(folder_ / "big.tvl", kMaxDictionaryBytes + 1);
    ASSERT_EQ(Run("check big.tvl"), 1);
    EXPECT_NE(Out().find("trivulya-dict: big.tvl: знак 16 777 217: ошибка: файл больше 16 МБ: "
                         "дальше игра его не читает."),
              std::string::npos)
        << Out();
    // The entry the limit cuts is the limit's fault, not one to close.
    EXPECT_EQ(Out().find("не закрыта знаком"), std::string::npos) << Out();
    EXPECT_EQ(Run("list big.tvl"), 1);
    EXPECT_EQ(Out(), "кот - зверь\n");
    EXPECT_NE(Err().find("ошибка: файл больше 16 МБ: дальше игра его не читает, и записи "
                         "оттуда в список не попали."),
              std::string::npos)
        << Err();
    std::filesystem::resize_file(folder_ / "big.tvl", kMaxDictionaryBytes);
    ASSERT_EQ(Run("check big.tvl"), 0) << Out();
}

TEST_F(ToolTest, BuildWritesWhatListShows) {
    WriteFile(folder_ / "words.txt", "# мои слова\nКот - Домашний зверь\nдом\tЖильё\n");
    ASSERT_EQ(Run("build words.txt words.tvl"), 0) << Err();
    EXPECT_EQ(ReadFile(folder_ / "words.tvl"), Cp("кот-Домашний зверь$\r\nдом-Жильё$\r\n!"));
    ASSERT_EQ(Run("list words.tvl"), 0);
    EXPECT_EQ(Out(), "кот - Домашний зверь\nдом - Жильё\n");
}

// list shows dictionaries only: anything else gets one line that says what
// the file is and what to do, and status 1, with nothing listed. check says
// the same line of it, where it prints its findings, and nothing more.
TEST_F(ToolTest, ListAndCheckSayWhatAFileIsWhenItIsNoDictionary) {
    std::string binary;
    for (int i = 0; i < 1024; ++i) {
        binary += static_cast<char>(i * 7 % 256);
    }
    WriteFile(folder_ / "empty.tvl", "");
    WriteFile(folder_ / "words.txt", "кот - зверь\nдом - жильё\n");
    WriteFile(folder_ / "utf16.txt", std::string("\xFF\xFE\x3A\x04\x3E\x04\x42\x04 \0-\0 \0", 14));
    WriteFile(folder_ / "picture.png", binary);
    WriteFile(folder_ / "no-entries.tvl", Cp("кот-зверь!"));
    WriteFile(folder_ / "w1251.txt", Cp("кот - зверь\r\nдом - жильё\r\n"));
    WriteFile(folder_ / "utf8.tvl", "кот-зверь$\r\nдом-жильё$\r\n!");
    // A «$» ending a hint of a list does not make it a dictionary.
    WriteFile(folder_ / "dollar.txt", Cp("доллар - Пишут знаком $\r\nкот - зверь\r\n"));
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case& c : {
             Case{"empty.tvl",
                  "файл пуст, в нём нет ни одной записи. Соберите словарь из списка слов "
                  "командой build."},
             // Not a word list, though it is UTF-8: build would not help.
             Case{"utf8.tvl",
                  "это словарь, но сохранён он в кодировке UTF-8, а игра читает словари только в "
                  "кодировке Windows-1251. Откройте файл в текстовом редакторе и сохраните его в "
                  "кодировке Windows-1251."},
             Case{"words.txt",
                  "это список слов (текст в кодировке UTF-8), а не словарь. Соберите из него "
                  "словарь командой build, например «trivulya-dict build мои-слова.txt "
                  "descriptor.tvl»."},
             Case{"utf16.txt",
                  "файл в кодировке UTF-16 (начинается со знаков 0xFF 0xFE), а игра читает только "
                  "кодировку Windows-1251. Сохраните файл в кодировке Windows-1251 — или "
                  "перепишите слова списком «слово - подсказка» в UTF-8 и соберите из него "
                  "словарь командой build."},
             Case{"w1251.txt",
                  "похоже, это список слов в кодировке Windows-1251, а не словарь. Сохраните его "
                  "в кодировке UTF-8 и соберите словарь командой build, например «trivulya-dict "
                  "build мои-слова.txt descriptor.tvl»."},
             Case{"dollar.txt",
                  "похоже, это список слов в кодировке Windows-1251, а не словарь. Сохраните его "
                  "в кодировке UTF-8 и соберите словарь командой build, например «trivulya-dict "
                  "build мои-слова.txt descriptor.tvl»."},
             Case{"picture.png",
                  "это не словарь: в файле много знаков, которых не бывает в тексте, — похоже на "
                  "программу, картинку или архив. Укажите файл словаря, например "
                  "descriptor.tvl."},
             Case{"no-entries.tvl",
                  "в файле нет ни одной записи: игра не находит в нём ни одного «$». Укажите файл "
                  "словаря или соберите словарь из списка слов командой build."},
         }) {
        const std::string line = std::string("trivulya-dict: ") + c.file + ": ошибка: " + c.error;
        EXPECT_EQ(Run(std::string("list ") + c.file), 1) << c.file;
        EXPECT_EQ(Out(), "") << c.file;
        EXPECT_EQ(Err(), line + "\n");
        EXPECT_EQ(Run(std::string("check ") + c.file), 1) << c.file;
        // A file with no entry is still read as a dictionary: more may follow.
        if (std::string(c.file) == "no-entries.tvl") {
            EXPECT_EQ(Out().rfind(line + "\n", 0), 0u) << Out();
        } else {
            EXPECT_EQ(Out(), line + "\n");
        }
        EXPECT_EQ(Err(), "") << c.file;
    }
    // A byte order mark is no letter: the list builds the dictionary check
    // asks for, without it.
    WriteFile(folder_ / "bom.tvl", "\xEF\xBB\xBF" + Cp("кот-зверь$\r\n!"));
    EXPECT_EQ(Run("list bom.tvl"), 1) << Err();
    EXPECT_EQ(Out(), "кот - зверь\n");
    EXPECT_EQ(Err(),
              "trivulya-dict: bom.tvl: ошибка: словарь начинается с невидимой метки UTF-8 "
              "(BOM), которую игра прочтёт как начало первого слова; в этот список она не попала. "
              "Соберите из списка словарь командой build — в новом словаре метки не будет.\n");
    // A dictionary with a stray control byte is still one.
    WriteFile(folder_ / "stray.tvl", Cp("ко") + std::string(1, '\0') + Cp("т-зверь$\r\n!"));
    EXPECT_EQ(Run("list stray.tvl"), 0) << Err();
    EXPECT_EQ(Out(), "ко - зверь\n");
}

// Binary is many control bytes, both by count and by share of the head.
TEST(ListFile, TellsBinaryFromADictionaryWithStrayControlBytes) {
    const auto kind = [](const std::string& bytes) -> std::optional<dict::Finding> {
        std::optional<dict::FileFault> what;
        dict::ListFile(
            StringSource(bytes), [](const dict::ListedEntry&) {}, what);
        return what ? std::optional(what->finding) : std::nullopt;
    };
    const std::string entry = Cp("кот-зверь$\r\n");
    EXPECT_EQ(kind(std::string(15, '\x01') + entry), std::nullopt);
    EXPECT_EQ(kind(std::string(16, '\x01') + entry), dict::Finding::NotText);
    // 16 control bytes in 320 is one in 20: text; in 319, more than that.
    const auto padded = [&](std::size_t size) {
        std::string bytes = std::string(16, '\x01') + entry;
        while (bytes.size() + entry.size() <= size) {
            bytes += entry;
        }
        return bytes + std::string(size - bytes.size(), 'x');
    };
    ASSERT_EQ(padded(320).size(), 320u);
    EXPECT_EQ(kind(padded(320)), std::nullopt);
    EXPECT_EQ(kind(padded(319)), dict::Finding::NotText);
    EXPECT_EQ(kind(entry + "!"), std::nullopt);
    // Past the first "!" the game reads nothing: padding there is no sign.
    EXPECT_EQ(kind(entry + "!" + std::string(4096, '\0')), std::nullopt);
    EXPECT_EQ(kind(std::string(16, '\x01') + entry + "!" + std::string(4096, 'x')),
              dict::Finding::NotText);
    // A binary file's early "!" ends no text: what comes before it is read
    // by the same share, one control byte in 20 being text.
    const std::string controls(400, '\x05');
    ASSERT_EQ(entry.size(), 12u);
    EXPECT_EQ(kind(entry + "\x01" + std::string(7, 'x') + "!" + controls), std::nullopt);
    EXPECT_EQ(kind(entry + "\x01" + std::string(6, 'x') + "!" + controls), dict::Finding::NotText);
    EXPECT_EQ(kind("!" + controls), dict::Finding::NotText);
    EXPECT_EQ(kind("!"), dict::Finding::NoEntries);
}

TEST_F(ToolTest, RefusedBuildLeavesNoFileBehind) {
    WriteFile(folder_ / "words.txt", "кот - зверь\nёж - колючий\n");

    ASSERT_EQ(Run("build words.txt new.tvl"), 1);
    // On standard output, where check prints its findings.
    EXPECT_NE(Out().find("words.txt: строка 2:"), std::string::npos) << Out();
    EXPECT_EQ(Err(), "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tvl"));

    WriteFile(folder_ / "old.tvl", "old bytes");
    ASSERT_EQ(Run("build words.txt old.tvl"), 1);
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old bytes");

    EXPECT_EQ(dict_test::Listing(folder_.Path()), "err.txt old.tvl out.txt words.txt");
}

TEST_F(ToolTest, VersionIsTheProjects) {
    ASSERT_EQ(Run("--version"), 0);
    EXPECT_EQ(Out(), std::string("trivulya-dict ") + kProductVersion + "\n");
}

// A FIFO with no writer would block an open for ever; the tool refuses it
// at once, for every command.
TEST_F(ToolTest, NeverWaitsOnAnInputThatIsNotAFile) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    for (const char* arguments : {"check fifo", "list fifo", "build fifo out.tvl"}) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        EXPECT_EQ(Err(),
                  "trivulya-dict: fifo: ошибка: не удалось открыть: это не файл на диске, а "
                  "именованный канал (FIFO). Укажите файл.\n")
            << arguments;
    }
    EXPECT_EQ(Run("check missing.tvl"), 2);
    EXPECT_EQ(Err(),
              "trivulya-dict: missing.tvl: ошибка: не удалось открыть файл: нет такого файла или "
              "папки. Проверьте имя файла и папку.\n");
}

// Special outputs are the test's own: a FIFO, a link to it, and a link to
// standard output, which here is a pipe, as /dev/stdout is in a pipeline.
TEST_F(ToolTest, BuildRefusesOutputsThatAreNotDictionaries) {
    const std::string text = "кот - зверь\n";
    WriteFile(folder_ / "w.txt", text);
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", folder_ / "fifo-link");
    std::filesystem::create_symlink("/proc/self/fd/1", folder_ / "stdout");
    for (const char* arguments : {"build w.txt w.txt", "build w.txt ./w.txt", "build w.txt fifo",
                                  "build w.txt fifo-link"}) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        // The file named first, as in every line of the tool about a file.
        const std::string output =
            std::string(arguments).substr(std::string("build w.txt ").size());
        EXPECT_EQ(
            Err().rfind("trivulya-dict: " + output + ": ошибка: не удалось записать словарь: ", 0),
            0u)
            << Err();
        EXPECT_EQ(Out(), "");
    }
    ASSERT_EQ(Script("{ timeout 20 \"$TOOL\" build w.txt stdout 2>err.txt; echo $? >status.txt; } "
                     "| cat >out.txt"),
              0);
    EXPECT_EQ(ReadFile(folder_ / "status.txt"), "2\n");
    EXPECT_NE(Err().find("stdout: ошибка: не удалось записать словарь: это не файл на диске, а "
                         "именованный канал (FIFO): игра читает словарь только из файла"),
              std::string::npos)
        << Err();
    EXPECT_NE(Err().find("посмотреть записи словаря можно командой «trivulya-dict list "
                         "descriptor.tvl»."),
              std::string::npos)
        << Err();
    EXPECT_EQ(ReadFile(folder_ / "w.txt"), text);
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "fifo"));
    EXPECT_EQ(dict_test::Listing(folder_.Path()),
              "err.txt fifo fifo-link out.txt status.txt stdout w.txt");
}

// A read-only dictionary is one its owner meant to keep.
TEST_F(ToolTest, ReadOnlyOutputNeedsForce) {
    WriteFile(folder_ / "w.txt", "кот - зверь\n");
    WriteFile(folder_ / "old.tvl", "old");
    ASSERT_EQ(::chmod((folder_ / "old.tvl").c_str(), 0444), 0);
    EXPECT_EQ(Run("build w.txt old.tvl"), 2);
    // The command to type, with the names the author gave.
    EXPECT_NE(Err().find("наберите: «trivulya-dict build --force w.txt old.tvl»."),
              std::string::npos)
        << Err();
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old");
    EXPECT_EQ(Run("build --force w.txt old.tvl"), 0) << Err();
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), Cp("кот-зверь$\r\n!"));
    // Anywhere among build's arguments, as options are on any command.
    for (const char* arguments : {"build w.txt --force old.tvl", "build w.txt old.tvl --force"}) {
        WriteFile(folder_ / "w.txt", "дом - жильё\n");
        ASSERT_EQ(::chmod((folder_ / "old.tvl").c_str(), 0444), 0);
        EXPECT_EQ(Run(arguments), 0) << arguments << "\n" << Err();
        EXPECT_EQ(ReadFile(folder_ / "old.tvl"), Cp("дом-жильё$\r\n!")) << arguments;
        WriteFile(folder_ / "old.tvl", "old");
    }
    EXPECT_EQ(Run("build --force w.txt"), 2);
    EXPECT_EQ(Run("build --force w.txt old.tvl extra.tvl"), 2);
}

// Killed while it writes, build leaves the old dictionary and no temporary
// file, says so, and ends by the signal. The test's own hook (preloaded over
// fsync) holds the build at the moment the temporary file is written and
// tells the test through a FIFO, so the signal always finds it there; a
// build that never gets there fails the test after 20 s, never hangs it.
TEST_F(ToolTest, InterruptedBuildLeavesNothingBehind) {
    WriteFile(folder_ / "w.txt", "кот - зверь\nдом - жильё\n");
    WriteFile(folder_ / "old.tvl", "old");
    ASSERT_EQ(::mkfifo((folder_ / "held").c_str(), 0600), 0);
    ASSERT_EQ(Script("TRIVULYA_HOLD_FIFO=held LD_PRELOAD='" TRIVULYA_HOLD_HOOK
                     "' ASAN_OPTIONS=verify_asan_link_order=0 \"$TOOL\" build w.txt old.tvl "
                     ">out.txt 2>err.txt & pid=$!; timeout 20 sh -c 'read -r held <held'; ls -a "
                     ">during.txt; "
                     "kill -TERM $pid; wait $pid; echo $? >status.txt"),
              0);
    EXPECT_NE(ReadFile(folder_ / "during.txt").find(".trivulya-"), std::string::npos)
        << ReadFile(folder_ / "during.txt");
    EXPECT_EQ(ReadFile(folder_ / "status.txt"), "143\n");
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old");
    EXPECT_EQ(Err(),
              "trivulya-dict: old.tvl: ошибка: команда прервана, словарь не записан (если файл уже "
              "был, он остался прежним). Запустите команду снова.\n");
    EXPECT_EQ(dict_test::Listing(folder_.Path()),
              "during.txt err.txt held old.tvl out.txt status.txt w.txt");
}

#if !defined(__SANITIZE_ADDRESS__)
// Out of memory is a message and status 2, never an abort. The address space
// is limited so that reading a big source text cannot succeed (the address
// sanitizer needs far more address space than that, so not there).
TEST_F(ToolTest, OutOfMemoryIsAMessageNotAnAbort) {
    {
        std::ofstream out(folder_ / "big.txt", std::ios::binary);
        const std::string line = "кот - зверь\n";
        for (std::size_t written = 0; written < 60u << 20; written += line.size()) {
            out << line;
        }
    }
    ASSERT_EQ(Script("ulimit -v 100000 && \"$TOOL\" build big.txt big.tvl >out.txt 2>err.txt"), 2);
    EXPECT_EQ(Err(),
              "trivulya-dict: ошибка: не хватило памяти. Закройте другие программы и "
              "повторите команду.\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "big.tvl"));
}
#endif

// A terminal over ssh: the caller's platform needs a display that is not
// there, and the tool measures on the offscreen one all the same.
TEST_F(ToolTest, NeedsNoDisplayWhateverThePlatformSays) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    WriteFile(folder_ / "w.txt", "кот - зверь\n");
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";
    EXPECT_EQ(Run("check good.tvl", noDisplay), 0) << Err();
    EXPECT_EQ(Run("build w.txt w.tvl", noDisplay), 0) << Err();
    EXPECT_EQ(Err(), "");
}

TEST(ToolQtMessage, QtThatCannotStartEndsWithStatusTwoInRussian) {
    EXPECT_EXIT(dict::ToolQtMessage(QtFatalMsg, QMessageLogContext(), "no platform \x1B[31m"),
                testing::ExitedWithCode(2),
                "trivulya-dict: ошибка: не удалось подготовить шрифт окна игры.*\n.*no platform "
                "\\\\x1B\\[31m");
}

// Standard output opened for reading only: every write to it fails, as on
// a full disk, and the tool must say so rather than report success.
TEST_F(ToolTest, OutputThatCannotBeWrittenIsAFailure) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    WriteFile(folder_ / "in.txt", "");
    for (const char* arguments : {"list good.tvl", "check good.tvl", "--help"}) {
        EXPECT_EQ(Run(arguments, "", "1<in.txt"), 2) << arguments;
        EXPECT_EQ(Err(), "trivulya-dict: ошибка: не удалось вывести результат: " +
                             dict::msg::SystemError(EBADF) + "\n");
    }
}

// A full disk under standard output is named as such, whatever the calls
// after the failed write leave in errno: standard output is a device of the
// test's own that is always full, as /dev/full is, and the hook sets errno
// on each read list makes after the failure.
TEST_F(ToolTest, OutputFailureIsNamedByTheWriteThatFailed) {
    if (::mknod((folder_ / "full").c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no device of our own here: " << std::strerror(errno);
    }
    std::string dictionary;
    for (int i = 0; i < 20000; ++i) {
        dictionary += Cp("кот-зверь") + std::to_string(i) + "$\r\n";
    }
    WriteFile(folder_ / "big.tvl", dictionary + "!");
    EXPECT_EQ(Run("list big.tvl",
                  "LD_PRELOAD='" TRIVULYA_HOLD_HOOK
                  "' ASAN_OPTIONS=verify_asan_link_order=0 TRIVULYA_STALE_ERRNO=1",
                  ">full"),
              2);
    EXPECT_EQ(Err(),
              "trivulya-dict: ошибка: не удалось вывести результат: на диске нет места. "
              "Освободите место и повторите команду.\n");
}

// The input's identity tells it from the output; without it nothing is
// written (the hook fails the tool's own fstat of the word list).
TEST_F(ToolTest, InputWhoseIdentityCannotBeReadIsNotBuilt) {
    WriteFile(folder_ / "w.txt", "кот - зверь\n");
    EXPECT_EQ(Run("build w.txt w.tvl",
                  "LD_PRELOAD='" TRIVULYA_HOLD_HOOK "' ASAN_OPTIONS=verify_asan_link_order=0 "
                  "TRIVULYA_FAIL_FSTAT=/w.txt"),
              2);
    EXPECT_EQ(Err(),
              "trivulya-dict: w.txt: ошибка: не удалось открыть файл: сбой диска (ошибка "
              "ввода-вывода). Проверьте диск или возьмите копию файла.\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "w.tvl"));
}

TEST_F(ToolTest, MessagesNeverCarryRawControlBytes) {
    WriteFile(folder_ / "w.txt", "к\x1B[31mот - зверь\n");
    ASSERT_EQ(Run("build w.txt w.tvl"), 1);
    EXPECT_EQ(Out().find('\x1B'), std::string::npos) << Out();
    EXPECT_NE(Out().find("«к\\x1B[31mот»"), std::string::npos) << Out();
}

}  // namespace
