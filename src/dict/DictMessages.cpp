// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictMessages.h"

#include "DictCodec.h"
#include "DictVerdict.h"
#include "Dictionary.h"

#include <sys/stat.h>

#include <locale.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace dict {

namespace {

// Composes, in Russian and in UTF-8, the help, prefixes, problem descriptions and error lines of
// the dictionary tool; it prints nothing itself. Small helpers for numbers, plural forms, byte
// names and joined lists feed the sentence builders, and results are handed back as strings for
// the caller to prefix and print. System errors travel as text: SystemError turns an errno into a
// reason, and the CannotOpen, CannotRead and CannotWrite family wraps that reason. Some functions
// recognise another's output by comparing or prefix-testing its text, so rewording one sentence
// can change which branch another takes. The one lasting state is a pair of C library locales made
// on first use.
constexpr char kHex[] = "0123456789ABCDEF";

// Always two digits, so 0x0A comes out as "0x0A" and not "0xA": the high half gives index 0, the
// low half index 10. The parameter is unsigned because a negative char would index before the
// start of kHex. Starting from a std::string makes each + append a character; on a bare literal it
// would move a pointer.
std::string Hex(unsigned char byte) {
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// Converts a single code page 1251 byte to its UTF-8 text, which is two or three bytes long for
// many letters and signs, hence a string and not a char. The view covers the local copy and does
// not outlive the call.
std::string Letter(unsigned char byte) {
    const char c = static_cast<char>(byte);
    return Cp1251ToUtf8(std::string_view(&c, 1));
}

// The Cyrillic letter a Latin one is mistaken for, in lower case since that
// is what the word needs; empty when it looks like none.
const char* CyrillicTwin(unsigned char byte) {
    // B, H, K, M and T are matched as capitals alone, since their small forms do not look like the
    // Russian letters given here. No match is an empty string, not null, so NoKeyReasons can test
    // the first character without a null check.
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
    // Made once, on the first unknown error, and kept for the life of the program. newlocale gives
    // a null locale when the system has no ru_RU.UTF-8, and strerror_l must not be called with
    // one, hence the check of both before use.
    static const locale_t russian = newlocale(LC_MESSAGES_MASK, "ru_RU.UTF-8", locale_t{});
    static const locale_t plain = newlocale(LC_MESSAGES_MASK, "C", locale_t{});
    if (russian == locale_t{} || plain == locale_t{}) {
        return {};
    }
    // Copied into a string at once, because the next strerror_l call may reuse the buffer that the
    // first one returned.
    const std::string text = strerror_l(error, russian);
    // A system can have the Russian locale but no translated messages, and strerror_l then answers
    // in English. Text equal to that of the C locale therefore counts as untranslated, and the
    // empty result sends SystemError to its numbered fallback.
    return text == strerror_l(error, plain) ? std::string() : text;
}

// A file size as authors know it: "16 МБ", "64 КБ". Below a kilobyte a byte
// is a sign, as it is in the game's code page.
std::string Size(std::size_t bytes) {
    // The shifts round down and the biggest unit is tried first: 1048575 bytes is one short of a
    // megabyte and reads "1023 КБ", and a megabyte and a half would read "1 МБ". That suits the
    // round limits passed here; it would be too coarse for showing a measured size.
    if (bytes >= std::size_t{1} << 20) {
        return msg::Number(bytes >> 20) + " МБ";
    }
    if (bytes >= std::size_t{1} << 10) {
        return msg::Number(bytes >> 10) + " КБ";
    }
    return msg::Count(bytes, "знак", "знака", "знаков");
}

// "10-й", "10-я", "10-ю": an ordinal with the ending of the case wanted.
std::string Ordinal(std::size_t n, const char* ending) {
    // Uses plain digits, not Number, so a large ordinal has no spaces inside it: "12345-й".
    return std::to_string(n) + "-" + ending;
}

}  // namespace

namespace msg {

// Picks the Russian form that agrees with n: 1 and 21 take `one`, 2 and 34 take `few`, 0, 5 and 11
// take `many`. The caller supplies the forms in whatever case the sentence needs; in the genitive,
// `few` and `many` are the same word. The pointer returned is one of the three passed in.
const char* Plural(unsigned long long n, const char* one, const char* few, const char* many) {
    const unsigned long long tens = n % 100;
    const unsigned long long units = n % 10;
    // The teens come first because their last digit misleads: 11 ends in 1 and 112 in 2, yet both
    // take `many`. Without this test they would get the forms for 1 and 2.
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
        // A space goes in wherever the digits still to write are a multiple of three: for 12345
        // that is at i = 2, giving "12 345". The test for i != 0 keeps a six-digit number from
        // starting with a space.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out += ' ';
        }
        out += digits[i];
    }
    return out;
}

// The argument is unsigned, so a negative signed count cast to it would print as an enormous
// number. Callers whose count can be zero or below, such as EndMarkInEntry, test it before coming
// here.
std::string Count(unsigned long long n, const char* one, const char* few, const char* many) {
    return Number(n) + " " + Plural(n, one, few, many);
}

// The limits are spliced into the text from the constants the checks use, so the help follows when
// one of them changes. After «до» and «после» the noun stands in the genitive, which is why the
// second and third forms given to Count are alike: "до 21 буквы", but "до 22 букв". The result
// ends with its own line break.
std::string Help() {
    std::string help = R"(Использование: trivulya-dict check СЛОВАРЬ
               trivulya-dict build [--force] СПИСОК СЛОВАРЬ
               trivulya-dict list СЛОВАРЬ

Проверяет, собирает и показывает словари игры «Тривуля» (descriptor.tvl).

Команды:
  check СЛОВАРЬ      проверить словарь так, как его читает игра: по строке
                     на каждое замечание (номер записи, номер знака от
                     начала файла, что не так и как это исправить), в конце
                     итог; после )" +
                       Count(kShownProblems, "замечания", "замечаний", "замечаний") +
                       R"( остальные только считаются
  build [--force] СПИСОК СЛОВАРЬ
                     собрать СЛОВАРЬ из СПИСКА слов в кодировке UTF-8: по
                     записи в строке, «слово - подсказка» (или слово,
                     табуляция, подсказка); пустые строки и строки, которые
                     начинаются с «#», пропускаются; заглавные русские буквы
                     слова становятся строчными. В подсказке \n — переход на
                     новую строку, \\ — обратная косая черта. Лишний знак
                     конца строки в подсказке готового словаря list пишет
                     как \r или \x0A, и build понимает такие сочетания. Если
                     в списке есть ошибки, СЛОВАРЬ остаётся прежним. Иначе он
                     заменяется целиком и сохраняет свои права доступа;
                     словарь только для чтения заменяется лишь с --force.
                     СЛОВАРЬ — обычный файл, и поверх самого СПИСКА его не
                     записать: дайте ему другое имя.
  list СЛОВАРЬ       показать записи словаря так, как их видит игра, в виде
                     списка слов для build: запись N — на строке N

Что примет игра: слово до )" +
                       Count(kMaxWordBytes, "буквы", "букв", "букв") +
                       ", только а–я без й и ё (для них нет\n"
                       "кнопок; вместо ё пишите е); целиком игровое поле показывает слово до " +
                       Count(kMaxShownWordLetters, "буквы", "букв", "букв") +
                       ".\n"
                       "Подсказка до " +
                       Count(kMaxHintBytes, "знака", "знаков", "знаков") +
                       ", без «$» и «!», не шире и не выше места для неё\n"
                       "в окне. Записей лучше не больше " +
                       Number(kMaxEntries) + R"(.

Ошибки (с таким словарём играть нельзя или игра прочтёт запись не так, как
она написана): check и build завершаются с кодом 1, build не записывает
словарь.
)";
    // `wordList` splits errors into those of a finished dictionary and those of a source list. For
    // the warning group it is not looked at.
    struct Group {
        Severity severity;
        bool wordList;
        const char* heading;
    };
    for (const Group& group : {
             Group{
                 Severity::Error, false,
                 "\nОшибки в словаре (их находит check, а build — в словаре, который собирает):\n"},
             Group{Severity::Error, true, "\nОшибки в списке слов (их находит build):\n"},
             Group{Severity::Warning, false,
                   "\nПредупреждения (играть можно, но что-то будет не так, как задумано): check\n"
                   "и build завершаются с кодом 0, build записывает словарь.\n"},
         }) {
        help += group.heading;
        for (const Verdict& verdict : VerdictTable()) {
            // A verdict with an empty `what` is left out of the help. An error lands in exactly
            // one of the two error groups, by OfWordList, while warnings of both origins share the
            // last group. Inside a group the order is that of VerdictTable, so a new row there
            // shows up here without any change to this loop.
            if (verdict.severity == group.severity && *verdict.what != '\0' &&
                (group.severity == Severity::Warning ||
                 OfWordList(verdict.finding) == group.wordList)) {
                help += std::string("  • ") + verdict.what + "\n";
            }
        }
    }
    help += R"(
Примеры:
  trivulya-dict build мои-слова.txt descriptor.tvl
  trivulya-dict check descriptor.tvl
  trivulya-dict list descriptor.tvl > мои-слова.txt
Игра открывает descriptor.tvl в папке, из которой её запустили.

Коды выхода:
  0  всё в порядке, возможно, с предупреждениями (build: словарь записан)
  1  в словаре или в списке слов есть ошибки; list: файл — не словарь или
     часть записей не попала в список
  2  команда набрана неверно; не удалось открыть, прочитать или записать
     файл; не хватило памяти; не удалось вывести результат или подготовить
     шрифт, которым измеряются подсказки

Параметры:
  -h, --help     показать эту справку
  --version      показать версию программы
  --force        (после build) заменить и словарь только для чтения
)";
    return help;
}

// Ends with a line break of its own, as Help does; the one-sentence messages below leave that to
// whoever prints them.
std::string Usage() {
    return "Использование: trivulya-dict check СЛОВАРЬ | build [--force] СПИСОК СЛОВАРЬ | "
           "list СЛОВАРЬ\n"
           "Подробнее: trivulya-dict --help\n";
}

// The argument goes into the sentence exactly as given, control bytes included. Escaping has to be
// done before the call, and the same holds for the other parameters whose names start with
// `shown`.
std::string UnknownCommand(const std::string& shownCommand) {
    return "неизвестная команда «" + shownCommand +
           "». Наберите одну из команд: build, check или list (подробнее: trivulya-dict --help).";
}

std::string UnknownOption(const std::string& shownOption) {
    return "неизвестный параметр «" + shownOption +
           "». Параметры и команды программы показывает «trivulya-dict --help».";
}

std::string ExtraArguments(std::string_view option) {
    return "лишние слова после " + std::string(option) + ". Наберите просто «trivulya-dict " +
           std::string(option) + "».";
}

// Every command other than build gets the wording for a single dictionary file. A new command that
// takes different arguments needs its own branch here, and one in EmptyName too.
std::string WrongArguments(std::string_view command) {
    if (command == "build") {
        return "команде build нужны два имени: список слов и словарь. Наберите, например: "
               "«trivulya-dict build мои-слова.txt descriptor.tvl».";
    }
    return "команде " + std::string(command) +
           " нужно одно имя — файл словаря. Наберите, например: «trivulya-dict " +
           std::string(command) + " descriptor.tvl».";
}

std::string Version(const char* version) {
    return std::string("trivulya-dict ") + version;
}

std::string ProgramPrefix() {
    return "trivulya-dict: ";
}

std::string OutOfMemory() {
    return "не хватило памяти. Закройте другие программы и повторите команду.";
}

namespace {

// A reason that carries its own advice ends with a full stop; one that does
// not gets `advice` after it.
std::string WithAdvice(const std::string& reason, const char* advice) {
    // Decides by the last character alone. "на диске нет места. Освободите место и повторите
    // команду." ends with a full stop and is returned as it is, while "ошибка системы с кодом 200"
    // gets a full stop and the advice. A reason that ends with a full stop but advises nothing
    // would lose the general advice. The emptiness test comes first because back() on an empty
    // string is undefined.
    if (!reason.empty() && reason.back() == '.') {
        return reason;
    }
    return reason + ". " + advice;
}

}  // namespace

std::string CannotPrintResult(const std::string& why) {
    return WithAdvice("не удалось вывести результат: " + why,
                      "Проверьте, куда направлен вывод команды.");
}

std::string Interrupted() {
    return "команда прервана, словарь не записан (если файл уже был, он остался прежним). "
           "Запустите команду снова.";
}

// The figures stand after colons, so no noun has to agree with them and Number is enough; zeros
// are printed like any other count.
std::string CheckSummary(long long entries, long long errors, long long warnings) {
    return "Записей: " + Number(static_cast<unsigned long long>(entries)) +
           ", ошибок: " + Number(static_cast<unsigned long long>(errors)) +
           ", предупреждений: " + Number(static_cast<unsigned long long>(warnings));
}

// Both the noun and the participle follow the number: 1 gives "замечание … не показано", 3 gives
// "замечания … не показаны", and 21 goes with 1. `hidden` must not be negative, since it is cast
// to unsigned.
std::string MoreProblems(long long hidden) {
    const auto n = static_cast<unsigned long long>(hidden);
    return "ещё " + Count(n, "замечание", "замечания", "замечаний") + " (" +
           Plural(n, "не показано", "не показаны", "не показаны") + ")";
}

std::string DuplicatesCheckedAmongFirst(long long words) {
    return "повторы слов проверены только в первых " +
           Count(static_cast<unsigned long long>(words), "записи", "записях", "записях") +
           ". Чтобы проверить остальные, разделите словарь на части.";
}

// Zero warnings are put in words, "без предупреждений", because Count would give "0
// предупреждений". The entry count goes through Count even when it is zero.
std::string Built(const std::string& shownPath, long long entries, long long warnings) {
    const auto n = static_cast<unsigned long long>(warnings);
    return "Словарь " + shownPath + " записан: " +
           Count(static_cast<unsigned long long>(entries), "запись", "записи", "записей") + ", " +
           (n == 0 ? std::string("без предупреждений")
                   : Count(n, "предупреждение", "предупреждения", "предупреждений"));
}

std::string NotBuilt(long long errors) {
    return "Словарь не записан: в списке слов " +
           Count(static_cast<unsigned long long>(errors), "ошибка", "ошибки", "ошибок") +
           // "21 ошибка" is still many.
           ". Исправьте " + (errors == 1 ? "её" : "их") + " и запустите build снова.";
}

std::string NotBuiltWholeFile() {
    return "Словарь не записан.";
}

std::string SourceLine(int line) {
    return "строка " + Number(static_cast<unsigned long long>(line)) + ": ";
}

std::string WarningPrefix() {
    return "предупреждение: ";
}

std::string ErrorPrefix() {
    return "ошибка: ";
}

// Places count the file's signs from 1, as a reader counts them.
std::string EntryPlace(int entry, std::size_t offset) {
    // `entry` already counts from 1 and is printed unchanged, while `offset` counts from 0 and is
    // raised by one: offset 0 is "знак 1". Adding one to both would point the author at the wrong
    // entry.
    return "запись " + Number(static_cast<unsigned long long>(entry)) + ", знак " +
           Number(offset + 1) + ": ";
}

std::string FilePlace(std::size_t offset) {
    // Offset 0 stands for a problem of the file as a whole, which needs no place, so the prefix is
    // empty and the message follows directly. As a result this function does not print "знак 1".
    return offset == 0 ? std::string() : "знак " + Number(offset + 1) + ": ";
}

std::string ByteName(unsigned char byte) {
    // The byte has to be unsigned for the cases from 0xA0 up to match; as a signed char those
    // values would be negative. Spaces, breaks and the soft hyphen get words because they would
    // show as nothing between quotes. The guillemets get another kind of quote around them, since
    // «»» would be hard to read.
    switch (byte) {
        case '\r':
            return "возврат каретки (CR)";
        case '\n':
            return "перевод строки (LF)";
        case '\t':
            return "табуляция";
        case ' ':
            return "пробел";
        case 0xA0:
            return "неразрывный пробел";
        case 0xAD:
            return "мягкий перенос";
        case 0xAB:
        case 0xBB:
            return "кавычка „" + Letter(byte) + "“";
        default:
            break;
    }
    // These bytes have nothing to show: control codes, DEL, and 0x98, which code page 1251 leaves
    // unassigned. CR, LF and tab have already returned above with names of their own.
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
        return "знак с кодом " + Hex(byte);
    }
    return "«" + Letter(byte) + "»";
}

std::string ByteNames(std::string_view bytes) {
    // No bytes at all means that the file ended where they were expected, and the message says so.
    // Otherwise every pair is joined with «и», as in "возврат каретки (CR) и перевод строки (LF)".
    if (bytes.empty()) {
        return "конец файла";
    }
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += (i != 0 ? " и " : "") + ByteName(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

// Gives codes separated by spaces, such as "0xFF 0xFE", and an empty string for no bytes.
std::string ByteCodes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        out += (out.empty() ? "" : " ") + Hex(static_cast<unsigned char>(c));
    }
    return out;
}

namespace {

// "а, б и в", or with another word before the last.
std::string JoinAnd(const std::vector<std::string>& items, const char* last = " и ") {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item gets no joint, the last one gets `last`, and those between get a comma:
        // three items read "а, б и в", two read "а и б". Testing i == 0 first keeps a single item,
        // which is also the last, from starting with «и». `last` carries its own spaces.
        out += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
    }
    return out;
}

// One kind of keyless sign in the genitive after «для»: "заглавной буквы К",
// "заглавных букв К и М".
void AddGroup(std::vector<std::string>& names, const std::vector<std::string>& items,
              const char* one, const char* many) {
    // An empty kind adds nothing, so the size of `names` is the number of kinds the word really
    // has. The noun depends on there being exactly one item and not on Plural, because the items
    // are listed and not counted. The «и» that JoinAnd may put inside a name is what NoKeyReasons
    // looks for later.
    if (!items.empty()) {
        names.push_back(std::string(items.size() == 1 ? one : many) + " " + JoinAnd(items));
    }
}

}  // namespace

// Sorts the keyless bytes of a word into kinds, then builds up to three reasons joined by
// semicolons (look-alike Latin letters, all capitals, signs without a key) and adds advice after
// them. A word with a Latin o among Russian letters gives "латинская буква o вместо русской о.
// Наберите «о» в русской раскладке." The text starts in lower case because NoKey sets it after a
// colon or «Кроме того». `keyless` must not be empty, or the result would be a bare full stop.
std::string NoKeyReasons(std::string_view keyless, bool hasRussian, bool allCapitals) {
    // Each kind is named once and its advice given once, however many of
    // its signs the word has.
    std::vector<std::pair<std::string, std::string>> lookAlikes;  // Latin, Cyrillic
    std::vector<std::string> capitals, yo, shortI, latin, digits, signs, quotes, codes, named;
    bool lineBreak = false;
    bool other = false;  // signs only another word can do without
    std::size_t count = 0;
    for (const char c : keyless) {
        const auto byte = static_cast<unsigned char>(c);
        // Look-alikes leave the loop here, before anything is counted. They neither add to `count`
        // nor set `other`, because retyping the same letter in the Russian layout is enough to
        // mend them.
        if (const char* twin = CyrillicTwin(byte); *twin != '\0') {
            lookAlikes.emplace_back(std::string(1, c), twin);
            continue;
        }
        // Counts the signs named after «нет кнопки» or «нет кнопок», so that the noun agrees with
        // the list. Whatever is later dropped from that list has to be taken off here as well.
        ++count;
        // In this switch `continue` goes on to the next byte, while `break` falls through to
        // `other = true` below. So ё, й, capitals and line breaks, which have advice of their own,
        // use `continue`, and signs that have to go from the word use `break`. A new case must
        // pick the right one, or the author gets the wrong advice.
        switch (byte) {
            case 0xB8:
            case 0xA8:
                yo.push_back(Letter(byte));
                continue;
            case 0xE9:
            case 0xC9:
                shortI.push_back(Letter(byte));
                continue;
            case '\r':
            case '\n':
                // CR LF is one line break to the author. Its first byte adds the name and keeps
                // its count; the second takes back the increment made above, so the pair counts as
                // one sign.
                if (!lineBreak) {
                    named.push_back("перевода строки");
                } else {
                    --count;
                }
                lineBreak = true;
                continue;
            case ' ':
                named.push_back("пробела");
                break;
            case '-':
                named.push_back("дефиса");
                break;
            case '.':
                named.push_back("точки");
                break;
            case ',':
                named.push_back("запятой");
                break;
            case 0xA0:
                named.push_back("неразрывного пробела");
                break;
            case 0xAD:
                named.push_back("мягкого переноса");
                break;
            case '\t':
                named.push_back("табуляции");
                break;
            default:
                if (byte >= '0' && byte <= '9') {
                    digits.push_back(std::string(1, c));
                } else if (byte >= 0xC0 && byte <= 0xDF) {
                    // Й never gets here, though 0xC9 lies inside this range: the case above has
                    // put it with й, since lower case does not help it. Ё, at 0xA8, lies outside
                    // the range and is handled above too.
                    capitals.push_back(Letter(byte));
                    continue;
                } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
                    // Only Latin letters without a Russian twin arrive here, such as d or g. That
                    // is why a non-empty `latin` can later tell a word really written in Latin
                    // from a slip of the layout.
                    latin.push_back(std::string(1, c));
                } else if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
                    codes.push_back(Hex(byte));
                } else if (byte == 0xAB || byte == 0xBB) {
                    quotes.push_back("„" + Letter(byte) + "“");
                } else {
                    signs.push_back("«" + Letter(byte) + "»");
                }
                break;
        }
        other = true;
    }

    std::vector<std::string> names;
    // In a word of capitals they are one fact, not a list of letters.
    const bool inCapitals = allCapitals && !capitals.empty();
    if (inCapitals) {
        // The capitals are told as one fact and not listed, so they leave the count as well. With
        // "КОТ1" all keyless, the count goes from 4 to 1 and the text reads "…; нет кнопки и для
        // цифры 1", in the singular.
        count -= capitals.size();
    } else {
        AddGroup(names, capitals, "заглавной буквы", "заглавных букв");
    }
    // ё and й are one kind of sign: letters without a key.
    std::vector<std::string> lettersWithoutKey = yo;
    // ё is put before й whatever their order in the word, and the two share one noun: "букв ё и
    // й".
    lettersWithoutKey.insert(lettersWithoutKey.end(), shortI.begin(), shortI.end());
    AddGroup(names, lettersWithoutKey, "буквы", "букв");
    AddGroup(names, latin, "латинской буквы", "латинских букв");
    AddGroup(names, digits, "цифры", "цифр");
    names.insert(names.end(), named.begin(), named.end());
    AddGroup(names, quotes, "кавычки", "кавычек");
    AddGroup(names, signs, "знака", "знаков");
    AddGroup(names, codes, "знака с кодом", "знаков с кодами");

    // A word typed wholly in Latin letters, some of which look like no
    // Russian one, is no slip of the layout.
    const bool allLatin = std::all_of(keyless.begin(), keyless.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    // Returns early and drops the reasons per letter. The word "dog" ends here, as d and g have no
    // twin; "cop" does not, because all three of its letters have one and `latin` stays empty, so
    // it gets the advice to retype them in the Russian layout.
    if (!hasRussian && allLatin && !latin.empty()) {
        return "оно написано латинскими буквами, а кнопки в игре только русские. Напишите слово "
               "по-русски или выберите другое.";
    }
    std::string reasons;
    if (lookAlikes.size() == 1) {
        reasons =
            "латинская буква " + lookAlikes[0].first + " вместо русской " + lookAlikes[0].second;
    } else if (!lookAlikes.empty()) {
        std::vector<std::string> pairs;
        for (const auto& [latinLetter, russian] : lookAlikes) {
            pairs.push_back(latinLetter + " вместо " + russian);
        }
        reasons = "латинские буквы вместо русских: " + JoinAnd(pairs);
    }
    if (inCapitals) {
        // The separator depends on whether an earlier reason was written, so the parts can be
        // present in any combination without a stray semicolon at the start.
        reasons += (reasons.empty() ? "" : "; ") +
                   std::string("оно написано заглавными буквами, а кнопки в игре только строчные");
    }
    if (!names.empty()) {
        // "для букв ё и й, а также пробела": not «и» after a group's own «и».
        const bool grouped =
            names.size() > 1 &&
            std::any_of(names.begin(), names.end() - 1, [](const std::string& name) {
                // The search leaves out the last name, because an «и» inside it comes after the
                // joint and does not clash with it. The size test before it keeps `names.end() -
                // 1` valid.
                return name.find(" и ") != std::string::npos;
            });
        reasons += (reasons.empty() ? "" : "; ") +
                   std::string(count == 1 ? "нет кнопки " : "нет кнопок ") +
                   (inCapitals ? "и " : "") + "для " +
                   JoinAnd(names, grouped ? ", а также " : " и ");
    }

    std::string advice;
    // Every sentence brings its own leading space, so the advice can be set straight after the
    // full stop that closes the reasons.
    const auto add = [&](const char* sentence) { advice += std::string(" ") + sentence; };
    if (!lookAlikes.empty()) {
        // Named, so that the advice cannot be read as about a Latin letter
        // with no Russian twin.
        std::vector<std::string> russian;
        for (const auto& pair : lookAlikes) {
            const std::string quoted = "«" + pair.second + "»";
            // Two different Latin letters can share a twin: c and C both stand for с. The reasons
            // list both pairs, while the advice names the Russian letter once.
            if (std::find(russian.begin(), russian.end(), quoted) == russian.end()) {
                russian.push_back(quoted);
            }
        }
        advice += " Наберите " + JoinAnd(russian) + " в русской раскладке.";
    }
    // With other keyless signs, one advice says both; so it does with й,
    // which no lower case helps.
    if (!capitals.empty() && !other && shortI.empty()) {
        add("Пишите слово строчными буквами.");
    }
    // A capital Ё needs the lower case too: «Ежик» has no key either.
    const bool capitalYo = std::find(yo.begin(), yo.end(), Letter(0xA8)) != yo.end();
    // Here lower case and the change of ё to е are said in one sentence. If the word has other
    // capitals, the lower-case advice is given by one of the sentences about them, and the branch
    // below has only the е left to say.
    if (capitalYo && capitals.empty() && !other) {
        add("Пишите слово строчными буквами, а вместо ё — е.");
    } else if (!yo.empty()) {
        add("Вместо ё пишите е.");
    }
    if (lineBreak) {
        add("Уберите перевод строки из слова.");
    }
    // At most one of these four sentences is added. They cover signs that must go, й, and either
    // of them together with capitals; й is named because it has no key in any case. A word whose
    // only trouble is capitals, ё, look-alikes or a line break passes through without one, as its
    // advice is already complete.
    if (other && !capitals.empty()) {
        add(shortI.empty() ? "Пишите слово только строчными русскими буквами или выберите другое "
                             "слово."
                           : "Пишите слово только строчными русскими буквами без й или выберите "
                             "другое слово.");
    } else if (other) {
        add(shortI.empty() ? "Оставьте в слове только русские буквы или выберите другое слово."
                           : "Оставьте в слове только русские буквы без й или выберите другое "
                             "слово.");
    } else if (!shortI.empty() && !capitals.empty()) {
        add("Выберите другое слово, без й, и пишите его строчными буквами.");
    } else if (!shortI.empty()) {
        add("Выберите слово без й.");
    }
    return reasons + "." + advice;
}

// Four digits is the least that is printed, so 0x301 becomes "U+0301". The buffer is large enough
// for any 32-bit value: two signs, eight digits and the closing NUL make 11 bytes.
std::string CharacterName(const std::string& shown, unsigned codePoint, bool printable) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", codePoint);
    // An unprintable character is given as its bare code with no noun. NotInCodePage looks for
    // that "U+" at the start to know that it must add «знак» itself.
    if (!printable) {
        return std::string(code);
    }
    // Signs that show nothing, or only a gap, are named by kind.
    if ((codePoint >= 0x200B && codePoint <= 0x200D) || codePoint == 0x2060 ||
        codePoint == 0xFEFF) {
        return std::string("невидимый знак (") + code + ")";
    }
    // A mark over a letter shows on the quotes, not by itself.
    if (codePoint == 0x301) {
        return std::string("знак ударения (") + code + ")";
    }
    // U+0301 lies in this range too, so the accent has to be tested first to keep its more
    // familiar name.
    if (codePoint >= 0x300 && codePoint <= 0x36F) {
        return std::string("надстрочный знак (") + code + ")";
    }
    if (codePoint == 0x202F) {
        return std::string("узкий неразрывный пробел (") + code + ")";
    }
    // U+2007 is inside the range of special spaces tested next. Moved below that test, it would
    // lose its name as a no-break space.
    if (codePoint == 0x2007) {
        return std::string("неразрывный пробел (") + code + ")";
    }
    if ((codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x205F ||
        codePoint == 0x3000) {
        return std::string("особый пробел (") + code + ")";
    }
    return "«" + shown + "» (" + code + ")";
}

bool CharacterVisible(unsigned codePoint, bool printable) {
    // Reads the answer off CharacterName: the guillemet at the start is used just for characters
    // shown as themselves, and the named kinds begin with a word. A new kind added there therefore
    // counts as invisible here without further change, as long as its name does not start with «.
    // The "x" merely fills the place of the shown character.
    return printable && CharacterName("x", codePoint, true).rfind("«", 0) == 0;
}

std::string EmptyFile() {
    return "файл пуст, в нём нет ни одной записи. Соберите словарь из списка слов командой "
           "build.";
}

std::string Utf8Dictionary() {
    return "это словарь, но сохранён он в кодировке UTF-8, а игра читает словари только в "
           "кодировке Windows-1251. Откройте файл в текстовом редакторе и сохраните его в "
           "кодировке Windows-1251.";
}

std::string WordListGiven() {
    return "это список слов (текст в кодировке UTF-8), а не словарь. Соберите из него словарь "
           "командой build, например «trivulya-dict build мои-слова.txt descriptor.tvl».";
}

std::string NotText() {
    return "это не словарь: в файле много знаков, которых не бывает в тексте, — похоже на "
           "программу, картинку или архив. Укажите файл словаря, например descriptor.tvl.";
}

std::string Windows1251WordList() {
    return "похоже, это список слов в кодировке Windows-1251, а не словарь. Сохраните его в "
           "кодировке UTF-8 и соберите словарь командой build, например «trivulya-dict build "
           "мои-слова.txt descriptor.tvl».";
}

std::string Utf16File(const std::string& markBytes) {
    // An empty argument means that no byte order mark was found and UTF-16 is an inference, so the
    // text says «похоже». With a mark, its codes are quoted as the evidence.
    if (markBytes.empty()) {
        return "файл, похоже, в кодировке UTF-16, а игра читает только кодировку Windows-1251. "
               "Сохраните файл в кодировке Windows-1251 — или перепишите слова списком «слово - "
               "подсказка» в UTF-8 и соберите из него словарь командой build.";
    }
    return "файл в кодировке UTF-16 (начинается со знаков " + markBytes +
           "), а игра читает только кодировку Windows-1251. Сохраните файл в кодировке "
           "Windows-1251 — или перепишите слова списком «слово - подсказка» в UTF-8 и соберите из "
           "него словарь командой build.";
}

std::string Utf8ByteOrderMark() {
    return "файл начинается с невидимой метки UTF-8 (BOM): игра прочтёт её как начало первого "
           "слова. Соберите словарь из списка слов командой build.";
}

std::string OverLimit(std::size_t limit) {
    return "файл больше " + Size(limit) +
           ": дальше игра его не читает. Разделите записи на несколько словарей.";
}

std::string ListOverLimit(std::size_t limit, int firstLineLeftOut) {
    return "словарь из этого списка вышел бы больше " + Size(limit) +
           ", а дальше игра не читает: записи со строки " +
           Number(static_cast<unsigned long long>(firstLineLeftOut)) +
           " она не увидит. Разделите список на несколько списков.";
}

std::string NoEntriesInList() {
    return "в списке слов нет ни одной записи (пустые строки и строки с «#» не считаются). "
           "Допишите записи, по одной в строке, например: «кот - домашний зверь».";
}

std::string NoEntriesInFile() {
    return "в файле нет ни одной записи: игра не находит в нём ни одного «$». Укажите файл "
           "словаря или соберите словарь из списка слов командой build.";
}

std::string NoEndMark() {
    return "нет «!» после последней записи: без него игра читает файл до конца. Допишите «!» в "
           "конец файла.";
}

std::string AfterEndMark(long long later) {
    return "на этом «!» словарь для игры заканчивается, и " +
           Count(static_cast<unsigned long long>(later), "запись", "записи", "записей") +
           " после него игра не увидит. Уберите лишний «!» — может быть, он попал в подсказку.";
}

std::string EndMarkInEntry(int entry, long long later) {
    const std::string number = Number(static_cast<unsigned long long>(entry));
    // `later` does not include the cut entry itself. With 2 the text reads "ни эту запись, ни 2
    // записи после неё"; with 0 or less just this entry is named, and the value does not reach the
    // unsigned cast.
    const std::string unseen = later <= 0 ? "эту запись"
                                          : "ни эту запись, ни " +
                                                Count(static_cast<unsigned long long>(later),
                                                      "запись", "записи", "записей") +
                                                " после неё";
    return "«!» в записи " + number + " обрывает словарь: игра не увидит " + unseen +
           ". Уберите этот «!» или замените его точкой — похоже, он попал в подсказку.";
}

std::string EndMarkBeforeEntries(long long later, bool inFirstEntry) {
    const std::string after =
        Count(static_cast<unsigned long long>(later), "запись", "записи", "записей");
    // Here nothing precedes the "!", so all the entries counted come after it and no entry number
    // is given. The other wording blames entry 1 and suggests a full stop in place of the "!",
    // which makes sense just inside a text.
    if (!inFirstEntry) {
        return "файл начинается с «!»: на нём словарь для игры заканчивается, и " + after +
               " после него игра не увидит. Уберите этот «!» из начала файла.";
    }
    // Every "$" from here on, entry 1's own too, closes an entry of the file.
    return "«!» в записи 1 обрывает словарь: игра не увидит в нём ни одной записи, хотя в файле " +
           after + ". Уберите этот «!» или замените его точкой — похоже, он попал в подсказку.";
}

std::string UnclosedText(const std::string& snippet) {
    return "запись " + snippet +
           " не закрыта знаком «$», и игра её не видит. Допишите «$» в конце записи.";
}

std::string TooManyEntries(int limit) {
    // The ordinal is that of the first entry over the limit: a limit of 100 gives "101-я". The
    // limit is widened to size_t before one is added, so the sum cannot overflow an int.
    return "в словаре больше " +
           Count(static_cast<unsigned long long>(limit), "записи", "записей", "записей") +
           " (это " + Ordinal(static_cast<std::size_t>(limit) + 1, "я") +
           "): прежние версии игры читают такие словари с ошибками. Если словарь только для этой "
           "версии, предупреждение можно не учитывать; иначе разделите записи на несколько "
           "словарей, "
           "не больше " +
           Count(static_cast<unsigned long long>(limit), "записи", "записей", "записей") +
           " в каждом.";
}

std::string BadSeparator(int previous, const std::string& bytes, int entry,
                         const std::string& word) {
    return "после «$» записи " + Number(static_cast<unsigned long long>(previous)) +
           " нет перевода строки Windows (CR LF): игра пропускает два знака после «$» — здесь "
           "это " +
           bytes + ", — и слово записи " + Number(static_cast<unsigned long long>(entry)) +
           " читается как " + word +
           ". Соберите словарь из списка слов командой build: она ставит переводы строк так, как "
           "нужно игре.";
}

std::string NoHyphen(const std::string& snippet) {
    return "в записи " + snippet +
           " нет «-» между словом и подсказкой: игра сделает словом всю запись, а подсказку "
           "оставит пустой. Поставьте «-» после слова.";
}

std::string EntryTooLong(std::size_t limit, std::size_t length) {
    return "запись длиннее " + Count(limit, "знака", "знаков", "знаков") + " (в ней " +
           Number(length) + "): игра прочтёт только первые " + Number(limit) +
           ". Сократите слово или подсказку.";
}

std::string WordCut(std::size_t limit, std::size_t length, const std::string& kept) {
    return "в слове " + Count(length, "буква", "буквы", "букв") + ", а игра берёт не больше " +
           Number(limit) + ": она обрежет его до " + kept + ". Выберите слово короче.";
}

std::string HintCut(std::size_t limit, std::size_t length, std::size_t shown) {
    return "подсказка длиннее " + Count(limit, "знака", "знаков", "знаков") + " (в ней " +
           Number(length) + "): игра покажет только первые " + Number(shown) +
           ". Сократите подсказку.";
}

std::string NulInWord(const std::string& kept, std::size_t letters, bool inList) {
    // `letters` is how much of the word stands before the NUL. With none the word is empty for the
    // game and `kept` is not used. `inList` picks the advice: a source line can be corrected in
    // place, while a finished dictionary is to be built again.
    if (letters == 0) {
        return std::string(
                   "слово начинается со знака с кодом 0x00: для игры слово пустое, и "
                   "раунд будет выигран первым же нажатием кнопки. ") +
               (inList ? "Уберите этот знак из слова."
                       : "Соберите словарь заново из списка слов командой build.");
    }
    return "в слове знак с кодом 0x00: на нём слово для игры заканчивается, и загадано будет "
           "слово " +
           kept + " из " + Count(letters, "буквы", "букв", "букв") +
           (inList ? ". Уберите этот знак из слова."
                   : ". Соберите словарь заново из списка слов командой build.");
}

std::string NulInHint(const std::string& kept, bool inList) {
    // `kept` has to come already wrapped in guillemets, because the pair with nothing between them
    // is how an empty remainder is recognised. Passing the bare text would miss this branch and
    // announce that the player sees nothing by quoting nothing.
    if (kept == "«»") {
        return std::string(
                   "подсказка начинается со знака с кодом 0x00: игрок не увидит подсказки "
                   "совсем. ") +
               (inList ? "Уберите этот знак (в списке слов — «\\x00») из подсказки."
                       : "Соберите словарь заново из списка слов командой build.");
    }
    return "в подсказке знак с кодом 0x00: на нём подсказка для игры заканчивается, и игрок "
           "увидит только " +
           kept +
           (inList ? ". Уберите этот знак (в списке слов — «\\x00») из подсказки."
                   : ". Соберите словарь заново из списка слов командой build.");
}

std::string NoKey(const std::string& word, const std::string& reasons, bool startsWithLineBreak,
                  bool inList, const std::string& breakAsListed) {
    // Without a leading line break `reasons` must say something, or the sentence would stop at the
    // colon. With one, the break is a full explanation by itself and `reasons` may be empty;
    // anything in it is added after «Кроме того».
    if (!startsWithLineBreak) {
        return "слово " + word + " не отгадать: " + reasons;
    }
    // `breakAsListed` matters in this branch alone. The list command writes CR LF as "\n" but a
    // lone LF as "\x0A", so the message has to quote the form that stands in the author's line.
    if (inList) {
        // list writes a blank line before an entry as the word's "\n".
        return "слово " + word + " начинается с «" + breakAsListed +
               "» — так list показывает лишний перевод строки перед словом в словаре. Уберите «" +
               breakAsListed + "» из слова." +
               (reasons.empty() ? std::string() : " Кроме того, " + reasons);
    }
    // The word as its author sees it, after the blank line the game reads
    // into it; anything else keyless in it follows.
    return "перед словом " + word +
           " лишняя пустая строка: игра прочтёт её как часть слова, и слово не отгадать. "
           "Удалите эту пустую строку." +
           (reasons.empty() ? std::string() : " Кроме того, " + reasons);
}

std::string EmptyWordInFile() {
    return "пустое слово: раунд будет выигран первым же нажатием кнопки. Напишите слово перед "
           "«-».";
}

std::string DuplicateEntry(const std::string& word, int entry) {
    return "слово " + word + " уже было в записи " +
           Number(static_cast<unsigned long long>(entry)) +
           ": игра может загадать его дважды. Оставьте одну из этих записей.";
}

std::string EmptyHint() {
    return "пустая подсказка: игроку придётся угадывать слово вслепую. Допишите подсказку.";
}

// The share to cut is rounded up, so that following the advice is enough: a width of 460 against a
// limit of 450 gives (10 * 100 + 459) / 460 = 3, where the exact share is about 2.2 %. A width
// within the limit gives 1 and skips the division.
std::string HintTooWide(const std::string& snippet, int width, int limit, int line) {
    // How much to cut, in the terms of the text: a share of it.
    const int cut = width <= limit ? 1 : ((width - limit) * 100 + width - 1) / width;
    const std::string size =
        "шире места в окне, и игра обрежет её края: по ширине она занимает " +
        Count(static_cast<unsigned long long>(width), "точку", "точки", "точек") +
        ", а места только " + Number(static_cast<unsigned long long>(limit)) + ". ";
    // A hint of two lines has no line left to move a part to.
    if (line > 0) {
        // `line` is 0 for a hint of a single line, 1 for the first of two, and any other positive
        // number reads as the second.
        return std::string(line == 1 ? "первая" : "вторая") + " строка подсказки " + snippet + " " +
               size + "Сократите эту строку примерно на " + std::to_string(cut) + " %.";
    }
    // Moving a part to a second line is suggested up to twice the limit: with room for 450 points,
    // a hint of 900 gets the suggestion and one of 901 does not, since even two equal halves would
    // not fit.
    return "подсказка " + snippet + " " + size + "Сократите подсказку примерно на " +
           std::to_string(cut) + " %" +
           // Wider than two lines' room, a second line alone is no help.
           (width <= 2 * limit ? " или перенесите часть на вторую строку (в списке слов — "
                                 "сочетанием «\\n»)."
                               : ".");
}

std::string HintTooManyLines(std::size_t lines, std::size_t shown) {
    // The first line that does not fit is the one after `shown`: with room for 2 the text says "с
    // 3-й строки". The same number then appears in the genitive, "до 2 строк".
    return "в подсказке " + Count(lines, "строка", "строки", "строк") +
           ", а в окне для неё места только на " + Number(shown) + ": с " +
           Ordinal(shown + 1, "й") +
           " строки текст ляжет поверх клеток слова. Сократите подсказку до " +
           Count(shown, "строки", "строк", "строк") + ".";
}

// Tells which letters are off the field at the start of a round and which are covered after the
// first miss. Positions count from 1, and a `first` of 0 means that this cover hides nothing. With
// `whole` 11, `letters` 14 and misses over 13 to 14, it says that letters from the 12th are off
// the edge, then that the 12th is visible but the 13th and 14th are under the column of misses.
// `letters` is expected to exceed `whole`.
std::string LongWord(const std::string& word, std::size_t letters, std::size_t whole,
                     std::size_t underMissesFirst, std::size_t underMissesLast,
                     std::size_t underGallowsFirst, std::size_t underGallowsLast,
                     bool onlyLetters) {
    // A word with a space or a sign is counted in signs: a space is no letter.
    const bool l = onlyLetters;
    const bool covered = underMissesFirst != 0 || underGallowsFirst != 0;
    std::string text =
        "слово " + word + " (" +
        (l ? Count(letters, "буква", "буквы", "букв") : Count(letters, "знак", "знака", "знаков")) +
        ") не видно целиком — на поле помещается " +
        (l ? Count(whole, "буква", "буквы", "букв") : Count(whole, "знак", "знака", "знаков")) +
        (covered ? ". В начале раунда " : ": в начале раунда ");
    // Exactly one letter over the edge is named in the singular; otherwise the run starts at
    // `whole` + 1 and goes on to the end of the word, so no last number is needed.
    if (letters == whole + 1) {
        text += l ? Ordinal(letters, "я") + " буква уходит за край поля"
                  : Ordinal(letters, "й") + " знак уходит за край поля";
    } else {
        text += l ? "буквы с " + Ordinal(whole + 1, "й") + " уходят за край поля"
                  : "знаки с " + Ordinal(whole + 1, "го") + " уходят за край поля";
    }
    // With nothing covered, the sentence begun above goes on after a comma, which is why it was
    // opened with a colon and not a full stop.
    if (!covered) {
        return text +
               ", а после первого промаха видно всё слово. Если это мешает, выберите слово "
               "короче.";
    }
    // Letters covered after the first miss, as one run for each cover.
    const auto run = [l](std::size_t first, std::size_t last, bool noun) {
        // Builds the accusative that «закрывает» needs: "12-ю букву" for one, "буквы 12-ю и 13-ю"
        // for two, "буквы с 12-й по 14-ю" for more. `noun` is false for the second cover, whose
        // noun has already been said.
        if (first == last) {
            return l ? Ordinal(first, "ю") + (noun ? " букву" : "")
                     : Ordinal(first, "й") + (noun ? " знак" : "");
        }
        if (last == first + 1) {
            return l ? std::string(noun ? "буквы " : "") + Ordinal(first, "ю") + " и " +
                           Ordinal(last, "ю")
                     : std::string(noun ? "знаки " : "") + Ordinal(first, "й") + " и " +
                           Ordinal(last, "й");
        }
        return l ? std::string(noun ? "буквы " : "") + "с " + Ordinal(first, "й") + " по " +
                       Ordinal(last, "ю")
                 : std::string(noun ? "знаки " : "") + "с " + Ordinal(first, "го") + " по " +
                       Ordinal(last, "й");
    };
    // Those off the edge at the start that the first miss brings into view,
    // so that no letter is left unaccounted for.
    text += ". После первого промаха ";
    // The column of misses, when it covers anything, is taken as the cover further left, and the
    // gallows otherwise. Everything between `whole` and this position has come into view.
    const std::size_t firstCovered = underMissesFirst != 0 ? underMissesFirst : underGallowsFirst;
    if (firstCovered == whole + 2) {
        text += l ? Ordinal(whole + 1, "я") + " буква уже видна, но "
                  : Ordinal(whole + 1, "й") + " знак уже виден, но ";
    } else if (firstCovered > whole + 2) {
        // Two or more letters became visible: with `whole` 11 and the first covered letter 14,
        // these are the 12th to the 13th. If the cover starts right at `whole` + 1, neither branch
        // runs, as no letter has been uncovered to speak of.
        text += l ? "буквы с " + Ordinal(whole + 1, "й") + " по " + Ordinal(firstCovered - 1, "ю") +
                        " уже видны, но "
                  : "знаки с " + Ordinal(whole + 1, "го") + " по " +
                        Ordinal(firstCovered - 1, "й") + " уже видны, но ";
    }
    // At least one cover exists by now, because the case of none has returned above. So no misses
    // here means that the gallows positions are set.
    if (underMissesFirst == 0) {
        text += run(underGallowsFirst, underGallowsLast, true) + " закрывает виселица";
    } else {
        text += run(underMissesFirst, underMissesLast, true) + " закрывает столбец промахов";
        if (underGallowsFirst != 0) {
            text += ", " + run(underGallowsFirst, underGallowsLast, false) + " — виселица";
        }
    }
    return text + ". Если это мешает, выберите слово короче.";
}

std::string Utf16Source(bool littleEndian, bool marked) {
    // `littleEndian` is used just to quote the mark, so it has no effect when there is none.
    // Without a mark the encoding is told as a likelihood.
    if (!marked) {
        return "список слов, похоже, в кодировке UTF-16, а нужна кодировка UTF-8. Сохраните "
               "список в кодировке UTF-8.";
    }
    return std::string("список слов в кодировке UTF-16 (начинается со знаков ") +
           (littleEndian ? "0xFF 0xFE" : "0xFE 0xFF") +
           "), а нужна кодировка UTF-8. Сохраните список в кодировке UTF-8.";
}

// For a single bad line: `sign` counts from 1 within that line and takes the genitive, "с 5-го
// знака". The overload with three parameters speaks of the list as a whole and so names the number
// of bad lines and the first of them.
std::string SourceNotUtf8(std::size_t sign) {
    return "с " + Ordinal(sign, "го") +
           " знака строка не в кодировке UTF-8. Наберите эту строку заново или сохраните список "
           "в кодировке UTF-8.";
}

std::string SourceNotUtf8(int firstLine, long long lines, bool looksLikeWindows1251) {
    return std::string("список слов не в кодировке UTF-8") +
           (looksLikeWindows1251 ? " (похоже, он сохранён в кодировке Windows-1251)" : "") +
           ": в другой кодировке " +
           Count(static_cast<unsigned long long>(lines), "строка", "строки", "строк") +
           ", первая — строка " + Number(static_cast<unsigned long long>(firstLine)) +
           ". Откройте список в текстовом редакторе и сохраните его в кодировке UTF-8.";
}

std::string SourceIsDictionary(const std::string& shownPath) {
    return "это уже словарь, а не список слов. Список слов из него выводит команда list, "
           "например: «trivulya-dict list " +
           shownPath + " > мои-слова.txt».";
}

std::string SourceIsBinary() {
    return "это не список слов: в файле много знаков, которых не бывает в тексте, — похоже на "
           "программу, картинку или архив. Укажите файл со списком слов в кодировке UTF-8.";
}

std::string NoSplit() {
    return "нет « - » или табуляции между словом и подсказкой. Поставьте после слова « - » "
           "(дефис с пробелами) или табуляцию.";
}

std::string NoSplit(const std::string& dash) {
    return "между словом и подсказкой стоит тире «" + dash +
           "», а нужен дефис с пробелами: «кот - зверь». Замените тире дефисом.";
}

std::string NoBreakSpaceAtHyphen() {
    return "у «-» между словом и подсказкой стоит неразрывный пробел. Сотрите его и поставьте "
           "обычный пробел.";
}

std::string LeadingTab() {
    return "строка начинается с табуляции. Уберите её: слово пишется в начале строки, а "
           "табуляция или « - » — между словом и подсказкой.";
}

std::string NotInCodePage(bool inWord, const std::string& character, bool visible) {
    const std::string place = inWord ? "в слове" : "в подсказке";
    // An invisible character cannot be found by looking at it, so the advice changes from
    // replacing the sign to retyping the word or hint. The empty neighbours leave its place
    // unnamed.
    if (!visible) {
        return NotInCodePage(inWord, character, "", "");
    }
    return place + " знак " + character +
           ", которого нет в кодировке игры (Windows-1251). Замените его или уберите.";
}

std::string NotInCodePage(bool inWord, const std::string& character, const std::string& before,
                          const std::string& after) {
    // Stays empty when there is no text on either side. With one neighbour the sign is placed
    // after or before it, with both it is placed between them.
    std::string where;
    if (!before.empty() && !after.empty()) {
        where = " между «" + before + "» и «" + after + "»";
    } else if (!before.empty()) {
        where = " после «" + before + "»";
    } else if (!after.empty()) {
        where = " перед «" + after + "»";
    }
    // A bare code such as "U+0085" is no noun, so «знак» is put before it. The other names from
    // CharacterName for signs that do not show already start with a noun, and adding the word
    // again would double it.
    return std::string(inWord ? "в слове" : "в подсказке") +
           (character.rfind("U+", 0) == 0 ? " знак " : " ") + character + where +
           ": такого знака нет в кодировке игры (Windows-1251). Сотрите " +
           (inWord ? "слово и наберите его" : "подсказку и наберите её") + " заново.";
}

// Any byte other than "$" gets the wording for the end of the dictionary, so this is to be called
// with "$" or "!" alone. Both are ASCII, and a single byte is therefore valid UTF-8 in the
// message.
std::string HintEndsEntry(char byte) {
    return std::string("в подсказке знак «") + byte + "»: " +
           (byte == '$' ? "игра считает его концом записи. Уберите его из подсказки."
                        : "игра считает его концом словаря. Уберите его из подсказки или "
                          "замените точкой.");
}

std::string HintControl(const std::string& byteName) {
    return "в подсказке есть " + byteName +
           ": такие знаки игра показывает неверно. Уберите этот знак или замените его пробелом.";
}

std::string BadEscape(const std::string& escape) {
    return "в подсказке «" + escape +
           "»: такого сочетания с обратной косой чертой нет. Для перехода на новую строку пишите "
           "«\\n», а саму черту — двумя: «\\\\».";
}

std::string UnfinishedCode(const std::string& escape) {
    return "в подсказке «" + escape +
           "»: после «\\x» нужны две цифры кода, например «\\x0A». Для перехода на новую строку "
           "пишите «\\n», а саму черту — двумя: «\\\\».";
}

std::string NoSuchCode(bool inWord, const std::string& escape, unsigned char byte) {
    // An empty `escape` means that the byte came from the text itself and there is nothing typed
    // to quote, so its code alone is named. Otherwise the author's own escape is shown, as that is
    // what can be found in the line.
    if (escape.empty()) {
        return std::string(inWord ? "в слове" : "в подсказке") + " знак с кодом " + Hex(byte) +
               ": такого знака нет в кодировке игры (Windows-1251). Уберите его.";
    }
    return std::string(inWord ? "в слове «" : "в подсказке «") + escape + "»: знака с кодом " +
           Hex(byte) + " нет в кодировке игры (Windows-1251). Уберите его.";
}

std::string DuplicateLine(const std::string& word, int line) {
    return "слово " + word + " уже было в строке " + Number(static_cast<unsigned long long>(line)) +
           ": игра может загадать его дважды. Оставьте одну из этих строк.";
}

std::string SourceOverLimit(std::size_t limit) {
    return "список слов больше " + Size(limit) +
           ": словарь из него получился бы больше, чем читает игра. Разделите список на "
           "несколько списков.";
}

// Turns an errno into a reason in Russian. The sentences written here carry advice and end with a
// full stop, which tells WithAdvice to add nothing; the fallback with a number has none and gets
// the caller's advice. The texts also serve as keys: ForReading, CannotWrite, DanglingLink and
// CannotWriteInFolder compare a reason with what this returns, so a reason must reach them
// unchanged.
std::string SystemError(int error) {
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки. Проверьте имя файла и папку.";
        case EACCES:
        case EPERM:
            return "нет прав доступа. Попросите права у владельца файла или выберите другое "
                   "место.";
        case EISDIR:
            // The opening «это » matters: CannotOpen tests for it to leave out the word «файл»
            // before the reason.
            return "это папка, а не файл. Укажите имя файла.";
        case ENOTDIR:
            return "одна из папок на пути к файлу — не папка, а файл. Проверьте, в какой папке "
                   "лежит файл.";
        case ENOSPC:
            return "на диске нет места. Освободите место и повторите команду.";
        case EDQUOT:
            return "ваше место на диске исчерпано (квота). Освободите место и повторите команду.";
        case EROFS:
            return "диск доступен только для чтения. Запишите словарь в другое место.";
        case EFBIG:
            return "файл слишком велик для этого диска. Запишите словарь в другое место.";
        case EPIPE:
            return "программа, которой передан вывод, уже закрылась. Запустите команду снова и "
                   "дождитесь конца вывода.";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов. Закройте другие программы и повторите команду.";
        case ENAMETOOLONG:
            return "слишком длинное имя. Выберите имя короче.";
        case ENOMEM:
            return OutOfMemory();
        case ELOOP:
            return "символические ссылки на этом пути ведут по кругу. Проверьте ссылки.";
        case EIO:
            return "сбой диска (ошибка ввода-вывода). Проверьте диск или возьмите копию файла.";
        case EBADF:
            return "вывод закрыт или открыт только для чтения. Проверьте, куда направлен вывод "
                   "команды.";
        case EBUSY:
            return "файл занят. Закройте программу, которая им пользуется, и повторите команду.";
        case EXDEV:
            return "файл и папка на разных дисках. Запишите словарь в другое место.";
        default:
            break;
    }
    // Reached for codes without a sentence above. The number is the last resort, for systems with
    // no Russian text for the error.
    if (std::string text = LibraryText(error); !text.empty()) {
        return text;
    }
    return "ошибка системы с кодом " + std::to_string(error);
}

namespace {

// Reading is refused by the file's owner, not by the place it is in.
std::string ForReading(const std::string& why) {
    // Replaces the general advice on access, since choosing another place is no help when the file
    // to be read is where it is. The comparison is with the whole sentence, so a reason that
    // already has a prefix would pass through unchanged.
    if (why == SystemError(EACCES) || why == SystemError(EPERM)) {
        return "нет прав на чтение. Попросите владельца файла разрешить вам его читать.";
    }
    return why;
}

}  // namespace

std::string FileError(const std::string& shownPath, const std::string& text) {
    return shownPath + ": " + ErrorPrefix() + text;
}

// The prefix is chosen from `why` as it came, and ForReading may replace the reason afterwards.
// For a folder the line is "не удалось открыть: это папка, а не файл. Укажите имя файла.", and it
// keeps its own advice because it ends with a full stop.
std::string CannotOpen(const std::string& why) {
    // "это папка, а не файл" needs no "файл" before it.
    return WithAdvice(std::string(why.rfind("это ", 0) == 0 ? "не удалось открыть: "
                                                            : "не удалось открыть файл: ") +
                          ForReading(why),
                      "Проверьте имя файла и права на него.");
}

std::string CannotRead(const std::string& why) {
    return WithAdvice("не удалось прочитать файл: " + ForReading(why),
                      "Проверьте файл и повторите команду.");
}

// The comparison needs the exact text of SystemError(ENOENT). The replacement ends with a full
// stop, so the general advice about name, folder and disk space is not added to it.
std::string CannotWrite(const std::string& why) {
    // Writing makes a file in its folder: a name not found is the folder's.
    const std::string reason =
        why == SystemError(ENOENT)
            ? std::string("такой папки нет. Проверьте имя папки или сначала создайте её.")
            : why;
    return WithAdvice("не удалось записать словарь: " + reason,
                      "Проверьте имя, папку и место на диске.");
}

std::string NotRegularInput(const std::string& kind) {
    // `kind` is text made by FileKind, and a folder is recognised by calling the same function
    // again, so both sides stay equal if the word changes. An empty `kind` means that the type is
    // not known, and the sentence then leaves it out.
    if (kind == FileKind(S_IFDIR)) {
        return SystemError(EISDIR);
    }
    return (kind.empty() ? std::string("это не файл на диске")
                         : "это не файл на диске, а " + kind) +
           ". Укажите файл.";
}

std::string SpecialOutput(const std::string& kind, const std::string& shownPath) {
    // For a folder the advice shows a full name inside it. Both "dir" and "dir/" give
    // "dir/descriptor.tvl"; an empty path gives the bare file name, and testing for it first keeps
    // back() off an empty string.
    if (kind == FileKind(S_IFDIR)) {
        return "это папка. Укажите имя файла в ней, например «" +
               (shownPath.empty() || shownPath.back() == '/' ? shownPath : shownPath + "/") +
               "descriptor.tvl».";
    }
    return "это не файл на диске, а " + kind +
           ": игра читает словарь только из файла. Укажите имя файла, например «descriptor.tvl»; "
           "посмотреть записи словаря можно командой «trivulya-dict list descriptor.tvl».";
}

std::string OutputIsInput() {
    return "это тот же файл, что и список слов. Дайте словарю другое имя.";
}

std::string DanglingLink(const std::string& why) {
    // The loop sentence is written anew without a final full stop, so that WithAdvice adds advice
    // that fits an output: mend the links or choose another name. Other reasons are set after the
    // colon with whatever advice they carry.
    if (why == SystemError(ELOOP)) {
        return WithAdvice("символические ссылки на этом пути ведут по кругу",
                          "Проверьте ссылки или запишите словарь под другим именем.");
    }
    return "это символическая ссылка, которая не ведёт к файлу: " + why;
}

std::string NoMissingTarget() {
    return "это символическая ссылка на файл, которого нет. Исправьте ссылку или запишите "
           "словарь под другим именем.";
}

std::string CannotWriteInFolder(const std::string& shownFolder, const std::string& why) {
    // The folder's rights, not a file's: its owner is the one to ask.
    const std::string reason = why == SystemError(EACCES) || why == SystemError(EPERM)
                                   ? std::string(
                                         "нет прав на запись в эту папку. Попросите права у "
                                         "её владельца или выберите другую папку.")
                                   : why;
    return WithAdvice("не удалось записать словарь в папку " + shownFolder + ": " + reason,
                      "Проверьте папку и место на диске.");
}

// Uses the same placeholders as the help, for the advice when no real names are at hand.
std::string ReadOnlyOutput() {
    return ReadOnlyOutput("СПИСОК", "СЛОВАРЬ");
}

std::string ReadOnlyOutput(const std::string& shownSource, const std::string& shownPath) {
    return "файл доступен только для чтения. Если его действительно нужно заменить, наберите: "
           "«trivulya-dict build --force " +
           shownSource + " " + shownPath + "».";
}

// `others` leaves out the name just written. A rename moves that one name to the new file, while
// the other hard links go on naming the old one, so each of them needs a build of its own.
std::string HardLinks(unsigned long long others) {
    // "21 имя" takes the singular noun, but it is still many names.
    const bool one = others == 1;
    return "у этого файла есть ещё " + Count(others, "имя", "имени", "имён") + " (" +
           (one ? "жёсткая ссылка" : "жёсткие ссылки") +
           "): новый словарь записан только под этим именем, под " + (one ? "другим" : "другими") +
           " остался прежний. Если новый словарь нужен и там, соберите его ещё раз под " +
           (one ? "тем именем" : "теми именами") + ".";
}

// Accepts a full st_mode or a bare type constant, as the S_IS macros look at the type bits alone;
// callers here pass S_IFDIR to get the word for a folder. There is no case for a regular file,
// which would come out as «особый файл системы», so it has to be ruled out before the call.
std::string FileKind(unsigned mode) {
    if (S_ISFIFO(mode)) {
        return "именованный канал (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "устройство системы";
    }
    if (S_ISBLK(mode)) {
        return "устройство системы (диск или его раздел)";
    }
    if (S_ISDIR(mode)) {
        return "папка";
    }
    if (S_ISSOCK(mode)) {
        return "особый файл системы (сокет)";
    }
    return "особый файл системы";
}

// ToolQtMessage prints this after the program and error prefixes and then ends the program. Qt's
// own words are kept on a separate indented line, apart from the advice, and are expected to be
// escaped already.
std::string QtCannotStart(const std::string& details) {
    return "не удалось подготовить шрифт окна игры, которым измеряются подсказки. "
           "Переустановите игру; если это не поможет, сообщите разработчикам и приложите "
           "подробности ниже.\n"
           "  подробности: " +
           details;
}

// ListFile passes true when the walker found text that no "$" had closed, which puts the "!"
// inside the first entry. Otherwise the "!" is taken to open the file. In both cases the list is
// empty although the file has entries.
std::string CutAtEndMarkToList(bool inFirstEntry) {
    if (!inFirstEntry) {
        return "файл начинается с «!», и игра не видит в нём ни одной записи. Уберите этот «!» "
               "из начала файла.";
    }
    return "словарь обрывается на «!» в первой записи, и игра не видит в нём ни одной записи. "
           "Уберите лишний «!» — где он, покажет команда check.";
}

std::string ListedWithoutMark() {
    return "словарь начинается с невидимой метки UTF-8 (BOM), которую игра прочтёт как начало "
           "первого слова; в этот список она не попала. Соберите из списка словарь командой "
           "build — в новом словаре метки не будет.";
}

// Three places have to agree with the number: 1 gives "она не попала" and "она нужна", 3 gives
// "они не попали" and "они нужны". 21 follows 1, as Plural treats them alike.
std::string ListedWithoutAfterEndMark(long long entries) {
    const auto n = static_cast<unsigned long long>(entries);
    return Count(n, "запись", "записи", "записей") + " после «!» игра не видит, и в список " +
           Plural(n, "она не попала", "они не попали", "они не попали") + ". Если " +
           Plural(n, "она нужна", "они нужны", "они нужны") +
           ", уберите лишний «!» — где он, покажет команда check.";
}

// `entry` is the one the "!" cuts, and `later` counts those after it. ListFile takes one off its
// own count, which includes the cut entry: with 4 entries listed and 3 closed after the mark, it
// passes 5 and 2. When the result is 0 the sentence speaks of this entry alone.
std::string ListedWithoutCutEntry(int entry, long long later) {
    const std::string unseen =
        later <= 0
            ? "эту запись игра не видит, и в список она не попала. Если она нужна"
            : "эту запись и ещё " +
                  Count(static_cast<unsigned long long>(later), "запись", "записи", "записей") +
                  " после неё игра не видит, и в список они не попали. Если они нужны";
    return "«!» в записи " + Number(static_cast<unsigned long long>(entry)) +
           " обрывает словарь: " + unseen + ", уберите лишний «!» — где он, покажет команда check.";
}

// ListFile tests for this before the notes about the end mark and an unclosed entry and gives just
// one of them, so a file over the limit is not also told about its tail.
std::string ListedWithoutOverLimit(std::size_t limit) {
    return "файл больше " + Size(limit) +
           ": дальше игра его не читает, и записи оттуда в список не попали. Разделите записи на "
           "несколько словарей.";
}

// The last choice in ListFile, made when the file is within the limit, no entry is closed after an
// end mark, and some text is left without its "$".
std::string ListedWithoutUnclosed() {
    return "последняя запись не закрыта знаком «$»: игра её не видит, и в список она не попала. "
           "Если она нужна, допишите «$» в её конце.";
}

std::string VersionAfterCommand() {
    return "параметр --version набирают без команды. Наберите просто «trivulya-dict --version».";
}

// For --force typed ahead of its command; ForceOutsideBuild is the answer when it goes with a
// command that does not take it. Both show the same correct command line.
std::string ForceBeforeBuild() {
    return "параметр --force ставят после команды build. Наберите, например: «trivulya-dict "
           "build --force мои-слова.txt descriptor.tvl».";
}

// The example matches the command's own arguments: two names for build, one for any other.
std::string EmptyName(std::string_view command) {
    return "пустое имя файла. Наберите имя, например: «trivulya-dict " + std::string(command) +
           (command == "build" ? " мои-слова.txt descriptor.tvl»." : " descriptor.tvl».");
}

std::string ForceOutsideBuild() {
    return "параметр --force бывает только у команды build. Наберите, например: "
           "«trivulya-dict build --force мои-слова.txt descriptor.tvl».";
}

}  // namespace msg
}  // namespace dict
