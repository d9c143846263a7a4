// SPDX-License-Identifier: GPL-3.0-or-later
// trivulya-dict: checks, builds and lists dictionary files for the game.
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictFiles.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "StandardDescriptors.h"
#include "Version.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

enum ExitStatus { kGood = 0, kProblems = 1, kWrongUse = 2 };

// The limits in the help come from the reader's and the checker's own constants.
std::string Help() {
    return std::string(R"(Использование: trivulya-dict КОМАНДА АРГУМЕНТЫ

Проверяет, собирает и показывает словари игры «Тривуля» (descriptor.tvl).

Команды:
  check ФАЙЛ         проверить словарь так, как его читает игра; каждая
                     проблема — строкой: номер записи, смещение в байтах от
                     начала файла и что не так; в конце итог
  build ТЕКСТ ФАЙЛ   собрать словарь ФАЙЛ из текста ТЕКСТ в UTF-8: по записи
                     в строке, «слово - подсказка» (или слово, табуляция,
                     подсказка); пустые строки и строки, начатые с «#»,
                     пропускаются; слова переводятся в строчные буквы.
                     Если в тексте есть ошибки, ФАЙЛ не трогается. ФАЙЛ
                     заменяется целиком и сохраняет свои права; символическая
                     ссылка остаётся, словарь записывается в её цель; в канал,
                     устройство или в сам ТЕКСТ словарь не пишется.
  list ФАЙЛ          показать записи словаря в UTF-8 с номерами, как их
                     видит игра

Что примет игра: слово до )") +
           std::to_string(kMaxWordBytes) +
           " букв, только а–я без й и ё (для них нет\n"
           "клавиш; вместо ё пишите е), а целиком на доске видно слово до " +
           std::to_string(dict::kMaxShownWordLetters) +
           " букв;\n"
           "подсказка до " +
           std::to_string(kMaxHintBytes) +
           " символов, без «$» и «!», не шире строки подсказки в\n"
           "окне и не выше её; лучше не больше " +
           std::to_string(dict::kMaxEntries) + R"( записей.

Пример:
  trivulya-dict build мои-слова.txt descriptor.tvl
  trivulya-dict check descriptor.tvl
Игра открывает descriptor.tvl в папке, из которой её запустили.

Коды выхода:
  0  всё в порядке (build: словарь записан, возможно с предупреждениями)
  1  check нашёл проблемы; build отказался из-за ошибок в тексте
  2  неверный вызов; файл не открыть, не прочесть или не записать;
     не удалось вывести результат или запустить Qt

Параметры:
  -h, --help     эта справка
  --version      версия программы
)";
}

constexpr char kUsage[] =
    "Использование: trivulya-dict check ФАЙЛ | build ТЕКСТ ФАЙЛ | list ФАЙЛ\n"
    "Подробнее: trivulya-dict --help\n";

void Fail(const std::string& message) {
    std::cerr << "trivulya-dict: " << message << '\n';
}

// Standard output must have taken everything: a full disk or a closed pipe
// is a failure, not a success.
int Finish(int status) {
    std::cout.flush();
    if (!std::cout) {
        Fail("не удалось вывести результат: " + dict::SystemErrorText(errno ? errno : EIO));
        return kWrongUse;
    }
    return status;
}

int Check(const std::string& path, char** argv) {
    const dict::InputFile input = dict::ReadInputFile(path);
    if (!input.error.empty()) {
        Fail(input.error);
        return kWrongUse;
    }
    const auto gui = dict::StartHintMeasuring(argv[0]);
    const dict::CheckReport report = dict::CheckDictionary(input.bytes, dict::HintLineMeasure());
    for (const dict::Problem& problem : report.problems) {
        std::cout << dict::FormatProblem(problem) << '\n';
    }
    std::cout << dict::FormatSummary(report) << '\n';
    return Finish(report.problems.empty() ? kGood : kProblems);
}

int Build(const std::string& in, const std::string& out, char** argv) {
    const dict::InputFile input = dict::ReadInputFile(in);
    if (!input.error.empty()) {
        Fail(input.error);
        return kWrongUse;
    }
    const auto gui = dict::StartHintMeasuring(argv[0]);
    const dict::BuildResult result = dict::BuildDictionary(input.bytes, dict::HintLineMeasure());
    const std::string source = dict::ShownPath(in);
    for (const dict::SourceMessage& error : result.errors) {
        std::cerr << source << ": " << dict::FormatSourceMessage(error) << '\n';
    }
    for (const dict::SourceMessage& warning : result.warnings) {
        std::cerr << source << ": предупреждение: " << dict::FormatSourceMessage(warning) << '\n';
    }
    if (!result.Built()) {
        std::cerr << "Словарь не записан, ошибок: " << result.errors.size() << '\n';
        return kProblems;
    }
    if (const std::string error = dict::WriteDictionaryFile(out, result.dictionary, input.info);
        !error.empty()) {
        Fail(error);
        return kWrongUse;
    }
    std::cout << "Записан " << dict::ShownPath(out) << ", записей: " << result.entries
              << ", предупреждений: " << result.warnings.size() << '\n';
    return Finish(kGood);
}

int List(const std::string& path) {
    const dict::InputFile input = dict::ReadInputFile(path);
    if (!input.error.empty()) {
        Fail(input.error);
        return kWrongUse;
    }
    for (const dict::ListedEntry& entry : dict::ListDictionary(input.bytes)) {
        std::cout << dict::FormatListedEntry(entry) << '\n';
    }
    return Finish(kGood);
}

}  // namespace

int main(int argc, char** argv) {
    ReopenClosedStandardDescriptors();
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (argc == 2 && (command == "-h" || command == "--help")) {
        std::cout << Help();
        return Finish(kGood);
    }
    if (argc == 2 && command == "--version") {
        std::cout << "trivulya-dict " << kProductVersion << '\n';
        return Finish(kGood);
    }
    if (command == "check" && argc == 3) {
        return Check(argv[2], argv);
    }
    if (command == "build" && argc == 4) {
        return Build(argv[2], argv[3], argv);
    }
    if (command == "list" && argc == 3) {
        return List(argv[2]);
    }
    std::cerr << kUsage;
    return kWrongUse;
}
