// trivulya-dict: checks, builds and lists dictionary files for the game.
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "Version.h"

#include <QGuiApplication>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

enum ExitStatus { kGood = 0, kProblems = 1, kWrongUse = 2 };

constexpr char kHelp[] =
    R"(Использование: trivulya-dict КОМАНДА АРГУМЕНТЫ

Проверяет, собирает и показывает словари игры «Тривуля» (descriptor.tvl).

Команды:
  check ФАЙЛ         проверить словарь так, как его читает игра; каждая
                     проблема — строкой: номер записи, смещение в байтах от
                     начала файла и что не так; в конце итог
  build ТЕКСТ ФАЙЛ   собрать словарь ФАЙЛ из текста ТЕКСТ в UTF-8: по записи
                     в строке, «слово - подсказка» (или слово, табуляция,
                     подсказка); пустые строки и строки, начатые с «#»,
                     пропускаются; слова переводятся в строчные буквы.
                     Если в тексте есть ошибки, ФАЙЛ не трогается.
  list ФАЙЛ          показать записи словаря в UTF-8 с номерами, как их
                     видит игра

Что примет игра: слово до 19 букв, только а–я без й и ё (для них нет
клавиш; вместо ё пишите е); подсказка до 79 символов, без «$» и «!», и не
шире строки подсказки в окне; лучше не больше 127 записей.

Пример:
  trivulya-dict build мои-слова.txt descriptor.tvl
  trivulya-dict check descriptor.tvl
Игра открывает descriptor.tvl в папке, из которой её запустили.

Коды выхода:
  0  всё в порядке (build: словарь записан, возможно с предупреждениями)
  1  check нашёл проблемы; build отказался из-за ошибок в тексте
  2  неверный вызов; файл не открыть, не прочесть или не записать

Параметры:
  -h, --help     эта справка
  --version      версия программы
)";

constexpr char kUsage[] =
    "Использование: trivulya-dict check ФАЙЛ | build ТЕКСТ ФАЙЛ | list ФАЙЛ\n"
    "Подробнее: trivulya-dict --help\n";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for binary reading, or says why not on stderr.
File OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        std::cerr << "trivulya-dict: не открыть " << path << ": " << std::strerror(errno) << '\n';
        return nullptr;
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::cerr << "trivulya-dict: " << path << " — не обычный файл\n";
        return nullptr;
    }
    return file;
}

// Qt's chatter about the platform (no runtime folder, no display) is no
// business of the user's; only its real failures get through.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "trivulya-dict: " << message.toStdString() << '\n';
    }
}

// The hint line is measured in the window's font, which needs a GUI
// application; without a display the offscreen platform does.
std::unique_ptr<QGuiApplication> StartGui(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(QuietQt);
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Check(const std::string& path, int& argc, char** argv) {
    const File file = OpenForReading(path);
    if (!file) {
        return kWrongUse;
    }
    const auto gui = StartGui(argc, argv);
    const dict::CheckReport report = dict::CheckDictionary(file.get(), dict::WindowFontHintWidth());
    if (std::ferror(file.get())) {
        std::cerr << "trivulya-dict: не прочесть " << path << '\n';
        return kWrongUse;
    }
    for (const dict::Problem& problem : report.problems) {
        std::cout << dict::FormatProblem(problem) << '\n';
    }
    std::cout << dict::FormatSummary(report) << '\n';
    return report.problems.empty() ? kGood : kProblems;
}

int Build(const std::string& in, const std::string& out, int& argc, char** argv) {
    std::ifstream source(in, std::ios::binary);
    struct stat info {};
    if (!source || ::stat(in.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::cerr << "trivulya-dict: не открыть " << in << '\n';
        return kWrongUse;
    }
    std::ostringstream text;
    text << source.rdbuf();
    if (source.bad()) {
        std::cerr << "trivulya-dict: не прочесть " << in << '\n';
        return kWrongUse;
    }

    const auto gui = StartGui(argc, argv);
    const dict::BuildResult result = dict::BuildDictionary(text.str(), dict::WindowFontHintWidth());
    for (const dict::SourceMessage& error : result.errors) {
        std::cerr << in << ": " << dict::FormatSourceMessage(error) << '\n';
    }
    for (const dict::SourceMessage& warning : result.warnings) {
        std::cerr << in << ": предупреждение: " << dict::FormatSourceMessage(warning) << '\n';
    }
    if (!result.Built()) {
        std::cerr << "Словарь не записан, ошибок: " << result.errors.size() << '\n';
        return kProblems;
    }
    if (const std::string error = dict::WriteFileAtomically(out, result.dictionary);
        !error.empty()) {
        std::cerr << "trivulya-dict: " << error << '\n';
        return kWrongUse;
    }
    std::cout << "Записан " << out << ", записей: " << result.entries
              << ", предупреждений: " << result.warnings.size() << '\n';
    return kGood;
}

int List(const std::string& path) {
    const File file = OpenForReading(path);
    if (!file) {
        return kWrongUse;
    }
    const auto entries = dict::ListDictionary(file.get());
    if (std::ferror(file.get())) {
        std::cerr << "trivulya-dict: не прочесть " << path << '\n';
        return kWrongUse;
    }
    for (const dict::ListedEntry& entry : entries) {
        std::cout << dict::FormatListedEntry(entry) << '\n';
    }
    return kGood;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (argc == 2 && (command == "-h" || command == "--help")) {
        std::cout << kHelp;
        return kGood;
    }
    if (argc == 2 && command == "--version") {
        std::cout << "trivulya-dict " << kProductVersion << '\n';
        return kGood;
    }
    if (command == "check" && argc == 3) {
        return Check(argv[2], argc, argv);
    }
    if (command == "build" && argc == 4) {
        return Build(argv[2], argv[3], argc, argv);
    }
    if (command == "list" && argc == 3) {
        return List(argv[2]);
    }
    std::cerr << kUsage;
    return kWrongUse;
}
