// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictMessages.h"

#include "DictCodec.h"
#include "DictVerdict.h"
#include "Dictionary.h"

#include <sys/stat.h>

#include <locale.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dict {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string Hex(unsigned char byte) {
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

std::string Letter(unsigned char byte) {
    const char c = static_cast<char>(byte);
    return Cp1251ToUtf8(std::string_view(&c, 1));
}

// The Cyrillic letter a Latin one is mistaken for, in lower case since that
// is what the word needs; empty when it looks like none.
const char* CyrillicTwin(unsigned char byte) {
    switch (byte) {
        case 'a':
        case 'A':
            return "а";
        case 'c':
        case 'C':
            return "с";
        case 'e':
        case 'E':
            return "е";
        case 'o':
        case 'O':
            return "о";
        case 'p':
        case 'P':
            return "р";
        case 'x':
        case 'X':
            return "х";
        case 'y':
        case 'Y':
            return "у";
        case 'B':
            return "в";
        case 'H':
            return "н";
        case 'K':
            return "к";
        case 'M':
            return "м";
        case 'T':
            return "т";
        default:
            return "";
    }
}

// The C library's own text in Russian where the system has that translation.
std::string LibraryText(int error) {
    static const locale_t russian = newlocale(LC_MESSAGES_MASK, "ru_RU.UTF-8", locale_t{});
    static const locale_t plain = newlocale(LC_MESSAGES_MASK, "C", locale_t{});
    if (russian == locale_t{} || plain == locale_t{}) {
        return {};
    }
    const std::string text = strerror_l(error, russian);
    return text == strerror_l(error, plain) ? std::string() : text;
}

// "10-й", "10-я", "10-ю": an ordinal with the ending of the case wanted.
std::string Ordinal(std::size_t n, const char* ending) {
    return std::to_string(n) + "-" + ending;
}

}  // namespace

namespace msg {

const char* Plural(unsigned long long n, const char* one, const char* few, const char* many) {
    const unsigned long long tens = n % 100;
    const unsigned long long units = n % 10;
    if (tens >= 11 && tens <= 14) {
        return many;
    }
    if (units == 1) {
        return one;
    }
    if (units >= 2 && units <= 4) {
        return few;
    }
    return many;
}

std::string Number(unsigned long long n) {
    const std::string digits = std::to_string(n);
    // Four-digit numbers stay whole, as Russian typesetting has them.
    if (digits.size() <= 4) {
        return digits;
    }
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out += ' ';
        }
        out += digits[i];
    }
    return out;
}

std::string Count(unsigned long long n, const char* one, const char* few, const char* many) {
    return Number(n) + " " + Plural(n, one, few, many);
}

std::string Help() {
    std::string help = R"(Использование: trivulya-dict КОМАНДА АРГУМЕНТЫ

Проверяет, собирает и показывает словари игры «Тривуля» (descriptor.tvl).

Команды:
  check ФАЙЛ         проверить словарь так, как его читает игра: каждая
                     находка — строкой (номер записи, смещение в байтах от
                     начала файла, что не так и что с этим делать), в конце
                     итог; после )" +
                       std::to_string(kShownProblems) +
                       R"( находок остальные только считаются
  build [--force] ТЕКСТ ФАЙЛ
                     собрать словарь ФАЙЛ из текста ТЕКСТ в UTF-8: по записи
                     в строке, «слово - подсказка» (или слово, табуляция,
                     подсказка); пустые строки и строки, начатые с «#»,
                     пропускаются; русские буквы слова переводятся в
                     строчные. В подсказке \n — перевод строки, \\ — обратная
                     косая черта, а \r, \t и \xNN — отдельные управляющие
                     знаки, как их выводит list. Если в тексте есть
                     ошибки, ФАЙЛ не трогается. ФАЙЛ заменяется целиком и
                     сохраняет свои права; файл только для чтения не
                     заменяется; в канал, устройство или в сам ТЕКСТ
                     словарь не пишется
  list ФАЙЛ          показать записи словаря так, как их видит игра, в
                     том же виде, что читает build: запись N — на строке N

Что примет игра: слово до )" +
                       Count(kMaxWordBytes, "буквы", "букв", "букв") +
                       ", только а–я без й и ё (для них нет\n"
                       "клавиш; вместо ё пишите е), а целиком на доске видно слово до " +
                       Count(kMaxShownWordLetters, "буквы", "букв", "букв") +
                       ";\n"
                       "подсказка до " +
                       Count(kMaxHintBytes, "символа", "символов", "символов") +
                       ", без «$» и «!», не шире строки подсказки в\n"
                       "окне и не выше её; лучше не больше " +
                       Count(kMaxEntries, "записи", "записей", "записей") + R"(.

Ошибки (игра не сыграет запись так, как она написана): check и build
выходят с кодом 1, build не пишет словарь:
)";
    for (const Severity severity : {Severity::Error, Severity::Warning}) {
        if (severity == Severity::Warning) {
            help += R"(
Предупреждения (игра сыграет запись, но покажет её не так, как задумано):
код выхода 0, build пишет словарь:
)";
        }
        for (const Verdict& verdict : VerdictTable()) {
            if (verdict.severity == severity && *verdict.what != '\0') {
                help += std::string("  • ") + verdict.what + "\n";
            }
        }
    }
    help += R"(
Пример:
  trivulya-dict build мои-слова.txt descriptor.tvl
  trivulya-dict check descriptor.tvl
  trivulya-dict list descriptor.tvl > мои-слова.txt
Игра открывает descriptor.tvl в папке, из которой её запустили.

Коды выхода:
  0  всё в порядке, возможно с предупреждениями (build: словарь записан)
  1  в словаре или тексте есть ошибки
  2  неверный вызов; файл не открыть, не прочесть или не записать;
     не хватило памяти; не удалось вывести результат или запустить Qt

Параметры:
  -h, --help     эта справка
  --version      версия программы
  --force        (после build) заменить и файл, доступный только для чтения
)";
    return help;
}

std::string Usage() {
    return "Использование: trivulya-dict check ФАЙЛ | build [--force] ТЕКСТ ФАЙЛ | list ФАЙЛ\n"
           "Подробнее: trivulya-dict --help\n";
}

std::string UnknownCommand(const std::string& shownCommand) {
    return "неизвестная команда «" + shownCommand + "»; команды: build, check, list";
}

std::string WrongArguments(std::string_view command) {
    if (command == "build") {
        return "команде build нужны два имени: текст и словарь, например "
               "«trivulya-dict build мои-слова.txt descriptor.tvl»";
    }
    return "команде " + std::string(command) +
           " нужно одно имя: файл словаря, например "
           "«trivulya-dict " +
           std::string(command) + " descriptor.tvl»";
}

std::string Version(const char* version) {
    return std::string("trivulya-dict ") + version;
}

std::string ProgramPrefix() {
    return "trivulya-dict: ";
}

std::string OutOfMemory() {
    return "не хватило памяти; закройте другие программы или проверьте, тот ли это файл";
}

std::string CannotPrintResult(const std::string& why) {
    return "не удалось вывести результат: " + why;
}

std::string Interrupted(const std::string& shownPath) {
    return "прервано: словарь " + shownPath + " не записан и не тронут";
}

std::string CheckSummary(long long entries, long long errors, long long warnings) {
    return "Записей: " + Number(static_cast<unsigned long long>(entries)) +
           ", ошибок: " + Number(static_cast<unsigned long long>(errors)) +
           ", предупреждений: " + Number(static_cast<unsigned long long>(warnings));
}

std::string MoreProblems(long long hidden) {
    return "и ещё " +
           Count(static_cast<unsigned long long>(hidden), "находка", "находки", "находок") +
           " (не показаны)";
}

std::string DuplicatesCheckedAmongFirst(long long words) {
    return "повторы слов искались только среди первых " +
           Count(static_cast<unsigned long long>(words), "слова", "слов", "слов");
}

std::string Built(const std::string& shownPath, long long entries, long long warnings) {
    return "Записан " + shownPath + ": " +
           Count(static_cast<unsigned long long>(entries), "запись", "записи", "записей") + ", " +
           Count(static_cast<unsigned long long>(warnings), "предупреждение", "предупреждения",
                 "предупреждений");
}

std::string NotBuilt(long long errors) {
    return "Словарь не записан: в тексте " +
           Count(static_cast<unsigned long long>(errors), "ошибка", "ошибки", "ошибок");
}

std::string SourceLine(int line) {
    return "строка " + std::to_string(line) + ": ";
}

std::string WarningPrefix() {
    return "предупреждение: ";
}

std::string EntryPlace(int entry, std::size_t offset) {
    return "запись " + std::to_string(entry) + ", байт " + std::to_string(offset) + ": ";
}

std::string FilePlace(std::size_t offset) {
    return "файл, байт " + std::to_string(offset) + ": ";
}

std::string ByteName(unsigned char byte) {
    switch (byte) {
        case '\r':
            return "CR";
        case '\n':
            return "LF";
        case '\t':
            return "табуляция";
        case ' ':
            return "пробел";
        default:
            break;
    }
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
        return "байт " + Hex(byte);
    }
    return "«" + Letter(byte) + "»";
}

std::string ByteNames(std::string_view bytes) {
    if (bytes.empty()) {
        return "конец файла";
    }
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += (i != 0 ? " и " : "") + ByteName(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

namespace {

// The Latin look-alike as a clause, empty for any other byte.
std::string LookAlike(unsigned char byte) {
    const char* twin = CyrillicTwin(byte);
    if (*twin == '\0') {
        return {};
    }
    return std::string("латинская буква ") + static_cast<char>(byte) + " вместо русской " + twin;
}

// What has no key, in the genitive that follows «для».
std::string KeylessName(unsigned char byte) {
    switch (byte) {
        case 0xB8:
            return "буквы ё (пишите е)";
        case 0xA8:
            return "буквы Ё (пишите е)";
        case 0xE9:
            return "буквы й";
        case 0xC9:
            return "буквы Й";
        case ' ':
            return "пробела";
        case '-':
            return "дефиса";
        case '.':
            return "точки";
        case ',':
            return "запятой";
        case '\t':
            return "табуляции";
        case '\r':
        case '\n':
            return "перевода строки";
        default:
            break;
    }
    if (byte >= '0' && byte <= '9') {
        return std::string("цифры ") + static_cast<char>(byte);
    }
    if (byte >= 0xC0 && byte <= 0xDF) {
        return "заглавной " + Letter(byte) + " (пишите строчными)";
    }
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
        return std::string("латинской буквы ") + static_cast<char>(byte);
    }
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
        return "символа с кодом " + Hex(byte);
    }
    return "знака «" + Letter(byte) + "»";
}

}  // namespace

std::string NoKeyReasons(std::string_view keyless) {
    std::string clauses;
    std::string names;
    std::size_t count = 0;
    std::size_t last = 0;  // where the last name starts, for «и»
    for (const char c : keyless) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::string clause = LookAlike(byte); !clause.empty()) {
            clauses += (clauses.empty() ? "" : "; ") + clause;
            continue;
        }
        last = names.size() + (names.empty() ? 0 : 2);
        names += (names.empty() ? "" : ", ") + KeylessName(byte);
        ++count;
    }
    if (count > 1) {
        names.replace(last - 2, 2, " и ");
    }
    if (count > 0) {
        names = (count == 1 ? "нет клавиши для " : "нет клавиш для ") + names;
    }
    return clauses + (clauses.empty() || names.empty() ? "" : "; ") + names;
}

std::string CharacterName(const std::string& shown, unsigned codePoint, bool printable) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", codePoint);
    return printable ? "«" + shown + "» (" + code + ")" : std::string(code);
}

std::string SourceTextGivenToCheck() {
    return "это исходный текст в UTF-8, а не словарь: словарь из него собирает команда build "
           "(trivulya-dict build ТЕКСТ descriptor.tvl), а check проверяет то, что она собрала";
}

std::string Utf16File(const std::string& markBytes) {
    return "файл в UTF-16 (начинается с метки порядка байтов " + markBytes +
           "), а игра читает кодировку 1251: сохраните слова текстом в UTF-8 и соберите "
           "словарь командой build";
}

std::string Utf8ByteOrderMark() {
    return "файл начинается с метки порядка байтов UTF-8 (EF BB BF): игра прочтёт её как "
           "начало первого слова; соберите словарь командой build";
}

std::string OverLimit(std::size_t limit) {
    return "файл больше " + Count(limit >> 20, "мебибайта", "мебибайт", "мебибайт") +
           ": игра читает только их, дальше для неё ничего нет";
}

std::string NoEntriesInFile() {
    return "игра не находит ни одной записи: нет «$» до «!»";
}

std::string NoEndMark() {
    return "нет завершающего «!» после последней записи: игра читает до конца файла; "
           "допишите «!»";
}

std::string AfterEndMark(long long later) {
    return "на этом «!» игра кончает словарь, а после него ещё " +
           Count(static_cast<unsigned long long>(later), "запись", "записи", "записей") +
           ", которых игра не увидит (нет ли «!» в подсказке?)";
}

std::string UnclosedText(const std::string& snippet) {
    return "текст " + snippet + " не закрыт «$»: игра эту запись не видит";
}

std::string TooManyEntries(int limit) {
    return "записей больше " + std::to_string(limit) + ", а словарь рассчитан самое большее на " +
           Count(static_cast<unsigned long long>(limit), "запись", "записи", "записей");
}

std::string BadSeparator(int previous, const std::string& bytes, int entry,
                         const std::string& word) {
    return "после «$» записи " + std::to_string(previous) +
           " не CR LF: игра пропускает ровно два байта (" + bytes + "), и слово записи " +
           std::to_string(entry) + " читается как " + word;
}

std::string NoHyphen(const std::string& snippet) {
    return "в записи " + snippet + " нет «-»: вся она станет словом, а подсказка будет пустой";
}

std::string EntryTooLong(std::size_t limit, std::size_t length) {
    return "запись длиннее " + Count(limit, "байта", "байт", "байт") + " (в ней " + Number(length) +
           "): игра обрежет её здесь";
}

std::string WordCut(std::size_t limit, std::size_t length, const std::string& kept) {
    return "слово длиннее " + Count(limit, "буквы", "букв", "букв") + " (в нём " + Number(length) +
           "): игра обрежет его до " + kept;
}

std::string HintCut(std::size_t limit, std::size_t length) {
    return "подсказка длиннее " + Count(limit, "байта", "байт", "байт") + " (в ней " +
           Number(length) + "): игра покажет только первые " + Number(limit);
}

std::string NulInWord(const std::string& kept, std::size_t letters) {
    return "в слове байт 0x00: на нём игра кончает слово, и загадано будет " + kept + " из " +
           Count(letters, "буквы", "букв", "букв");
}

std::string NulInHint(const std::string& kept) {
    return "в подсказке байт 0x00: на нём игра кончает подсказку и покажет только " + kept;
}

std::string NoKey(const std::string& word, const std::string& reasons, bool startsWithLineBreak) {
    return "слово " + word + " не отгадать: " + reasons +
           (startsWithLineBreak ? " (лишняя пустая строка перед записью?)" : "");
}

std::string EmptyWordInFile() {
    return "пустое слово: раунд выигрывается первым же нажатием";
}

std::string DuplicateEntry(const std::string& word, int entry) {
    return "слово " + word + " уже было в записи " + std::to_string(entry) +
           ": игра может загадать его дважды";
}

std::string EmptyHint() {
    return "пустая подсказка: игроку придётся угадывать слово вслепую";
}

std::string HintTooWide(const std::string& snippet, int width, int limit) {
    return "подсказка " + snippet + " шириной " +
           Count(static_cast<unsigned long long>(width), "пиксель", "пикселя", "пикселей") +
           " не помещается в строку подсказки (" +
           Count(static_cast<unsigned long long>(limit), "пиксель", "пикселя", "пикселей") +
           "): игра обрежет её края; сократите подсказку или перенесите часть на вторую строку "
           "(\\n)";
}

std::string HintTooManyLines(std::size_t lines, std::size_t shown) {
    return "в подсказке " + Count(lines, "строка", "строки", "строк") +
           ", а строка подсказки в окне вмещает целиком " +
           Count(shown, "строку", "строки", "строк") +
           ": остальное обрежется и ляжет на клетки слова";
}

std::string LongWord(const std::string& word, std::size_t letters, std::size_t whole,
                     std::size_t underMissesFirst, std::size_t underMissesLast,
                     std::size_t underGallowsFirst, std::size_t underGallowsLast) {
    std::string text = "в слове " + word + " " + Count(letters, "буква", "буквы", "букв") + ": ";
    if (letters == whole + 1) {
        text += Ordinal(letters, "я") + " буква до первого промаха уходит за край окна";
    } else {
        text += "с " + Ordinal(whole + 1, "й") +
                " буквы клетки до первого промаха уходят за край "
                "окна";
    }
    // Letters covered after the first miss, as one run for each cover.
    const auto run = [](std::size_t first, std::size_t last, bool noun) {
        if (first == last) {
            return Ordinal(first, "ю") + (noun ? " букву" : "");
        }
        return std::string(noun ? "буквы " : "") + "с " + Ordinal(first, "й") + " по " +
               Ordinal(last, "ю");
    };
    if (underMissesFirst == 0 && underGallowsFirst == 0) {
        text += ", а после него видно всё слово";
    } else if (underMissesFirst == 0) {
        text += ", а после него " + run(underGallowsFirst, underGallowsLast, true) +
                " закрывает виселица";
    } else {
        text += ", а после него " + run(underMissesFirst, underMissesLast, true) +
                " закрывает столбец промахов";
        if (underGallowsFirst != 0) {
            text += ", а " + run(underGallowsFirst, underGallowsLast, false) + " — виселица";
        }
    }
    return text + "; целиком видно слово до " + Count(whole, "буквы", "букв", "букв");
}

std::string Utf16Source(bool littleEndian, bool marked) {
    if (!marked) {
        return "текст, похоже, в UTF-16 без метки порядка байтов: сохраните его в UTF-8";
    }
    return std::string("текст в UTF-16 (") +
           (littleEndian ? "little endian: метка порядка байтов FF FE"
                         : "big endian: метка порядка байтов FE FF") +
           "): сохраните его в UTF-8";
}

std::string SourceNotUtf8(std::size_t byte) {
    return "текст не в UTF-8 (байт " + std::to_string(byte) + " строки): сохраните файл в UTF-8";
}

std::string NoSplit() {
    return "нет « - » или табуляции между словом и подсказкой";
}

std::string LeadingTab() {
    return "строка начинается с табуляции: слово должно стоять в начале строки, а табуляция "
           "(или « - ») — между ним и подсказкой";
}

std::string NotInCodePage(bool inWord, const std::string& character) {
    return std::string(inWord ? "в слове" : "в подсказке") + " символ " + character +
           ", которого нет в кодировке 1251";
}

std::string HintEndsEntry(char byte) {
    return std::string("в подсказке «") + byte +
           "»: " + (byte == '$' ? "он заканчивает запись" : "он заканчивает словарь");
}

std::string HintControl(const std::string& byteName) {
    return "в подсказке управляющий символ (" + byteName + ")";
}

std::string BadEscape(const std::string& escape) {
    return "в подсказке «" + escape +
           "»: после обратной косой черты понимаются только n (перевод строки), r, t, xNN "
           "(знак с кодом NN) и сама черта (\\\\)";
}

std::string DuplicateLine(const std::string& word, int line) {
    return "слово " + word + " уже было в строке " + std::to_string(line);
}

std::string SourceOverLimit(const std::string& shownPath, std::size_t limit) {
    return "текст " + shownPath + " больше " +
           Count(limit >> 20, "мебибайта", "мебибайт", "мебибайт") +
           ": словарь из него вышел бы больше, чем читает игра";
}

std::string SystemError(int error) {
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки";
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        case EISDIR:
            return "это папка";
        case ENOTDIR:
            return "часть пути — не папка";
        case ENOSPC:
            return "на диске нет места";
        case EDQUOT:
            return "исчерпана дисковая квота";
        case EROFS:
            return "файловая система только для чтения";
        case EFBIG:
            return "файл слишком велик";
        case EPIPE:
            return "канал закрыт с другого конца";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case ENOMEM:
            return "не хватает памяти";
        case ELOOP:
            return "слишком много символических ссылок подряд";
        case EIO:
            return "ошибка ввода-вывода";
        case EBADF:
            return "поток закрыт или открыт не для записи";
        case EBUSY:
            return "файл занят";
        case EXDEV:
            return "файл и папка на разных файловых системах";
        default:
            break;
    }
    if (std::string text = LibraryText(error); !text.empty()) {
        return text;
    }
    return std::strerror(error);
}

std::string CannotOpen(const std::string& shownPath, const std::string& why) {
    return "не открыть " + shownPath + ": " + why;
}

std::string CannotRead(const std::string& shownPath, const std::string& why) {
    return "не прочесть " + shownPath + ": " + why;
}

std::string CannotWrite(const std::string& shownPath, const std::string& why) {
    return "не удалось записать " + shownPath + ": " + why;
}

std::string NotRegularInput(const std::string& kind) {
    return kind.empty() ? "это не обычный файл" : "это не обычный файл, а " + kind;
}

std::string SpecialOutput(const std::string& kind) {
    return "это не обычный файл, а " + kind +
           ": словарь — это файл, который игра откроет по имени, поэтому писать его можно только "
           "в обычный файл; чтобы увидеть собранные записи, запишите словарь в файл и покажите "
           "его командой list";
}

std::string OutputIsInput() {
    return "это тот же файл, что и текст словаря; дайте словарю другое имя";
}

std::string DanglingLink(const std::string& why) {
    return "символическая ссылка ведёт на " + why;
}

std::string NoMissingTarget() {
    return "несуществующий файл";
}

std::string FolderNotWritable(const std::string& shownFolder, const std::string& why) {
    return "нет прав на запись в папку " + shownFolder + " (" + why + ")";
}

std::string ReadOnlyOutput() {
    return "файл доступен только для чтения; если его правда нужно заменить, добавьте --force "
           "(trivulya-dict build --force ТЕКСТ ФАЙЛ)";
}

std::string HardLinks(const std::string& shownPath, unsigned long long others) {
    return "у " + shownPath + " есть ещё " + Count(others, "имя", "имени", "имён") +
           " (жёсткие ссылки): новый словарь получит только это имя, под " +
           Plural(others, "другим", "другими", "другими") + " останется старый";
}

std::string FileKind(unsigned mode) {
    if (S_ISFIFO(mode)) {
        return "именованный канал (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "символьное устройство";
    }
    if (S_ISBLK(mode)) {
        return "блочное устройство";
    }
    if (S_ISDIR(mode)) {
        return "папка";
    }
    if (S_ISSOCK(mode)) {
        return "сокет";
    }
    return "особый файл";
}

std::string QtCannotStart(const std::string& details) {
    return "не удалось запустить Qt, которым измеряется строка подсказки (платформа offscreen, "
           "экран не нужен)\n  подробности: " +
           details;
}

}  // namespace msg
}  // namespace dict
