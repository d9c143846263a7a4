// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictVerdict.h"

#include <array>

namespace dict {

namespace {

// Gives each finding its fixed severity and the Russian and English wording that describes it, in
// one constant table that nothing changes at run time. VerdictTable hands out the whole table for
// walking in order, while SeverityOf searches it for one finding and gives back just the severity.
// Both read the same rows, so a severity changed here changes in the listing and in the verdict
// together. A new finding needs its own row, placed among the errors or among the warnings after
// them. The 127 in the wording is plain text and does not follow kMaxEntries.
constexpr std::array kVerdicts{
    Verdict{Finding::SourceText, Severity::Error, "вместо словаря — список слов для build",
            "a word list given to check"},
    Verdict{Finding::NotText, Severity::Error, "вместо словаря — программа, картинка или архив",
            "a program, picture or archive instead of a dictionary"},
    Verdict{Finding::Utf16Text, Severity::Error, "файл в кодировке UTF-16", "UTF-16 text"},
    Verdict{Finding::Utf8Dictionary, Severity::Error, "словарь сохранён в кодировке UTF-8",
            "a dictionary saved as UTF-8 text"},
    Verdict{Finding::ByteOrderMark, Severity::Error,
            "перед первым словом невидимая метка UTF-8 (BOM)",
            "a byte order mark before the first word"},
    Verdict{Finding::OverLimit, Severity::Error, "файл больше 16 МБ, дальше игра не читает",
            "a file bigger than the game reads"},
    Verdict{Finding::NoEntries, Severity::Error, "в файле нет ни одной записи", "no entries"},
    Verdict{Finding::UnclosedText, Severity::Error, "в конце записи нет «$»",
            "an entry without its closing $"},
    Verdict{Finding::AfterEndMark, Severity::Error, "записи после «!», которых игра не видит",
            "entries after the !"},
    Verdict{Finding::BadSeparator, Severity::Error, "после «$» нет перевода строки Windows (CR LF)",
            "a separator other than CR LF"},
    Verdict{Finding::NoHyphen, Severity::Error, "в записи нет «-» между словом и подсказкой",
            "an entry without a hyphen"},
    Verdict{Finding::EntryTooLong, Severity::Error,
            "запись, слово или подсказка длиннее, чем вмещает игра",
            "an entry, word or hint over its limit"},
    Verdict{Finding::WordTooLong, Severity::Error, "", ""},
    Verdict{Finding::HintTooLong, Severity::Error, "", ""},
    Verdict{Finding::NulByte, Severity::Error, "в слове или подсказке знак с кодом 0x00",
            "a NUL byte"},
    Verdict{Finding::EmptyWord, Severity::Error, "пустое слово", "an empty word"},
    Verdict{Finding::NoKey, Severity::Error,
            "в слове знак без кнопки: й, ё, заглавная или латинская буква, пробел…",
            "a character in a dictionary's word that has no key (й, ё, capitals, Latin letters, a "
            "space…)"},
    Verdict{Finding::DuplicateWord, Severity::Error, "слово уже было в другой записи",
            "a repeated word"},
    Verdict{Finding::HintBadByte, Severity::Error,
            "в подсказке «$», «!» или служебный знак вроде табуляции",
            "$, ! or a control character in a hint"},
    Verdict{Finding::NotUtf8, Severity::Error, "строка списка слов не в кодировке UTF-8",
            "a line of the word list that is not UTF-8"},
    Verdict{Finding::NoSplit, Severity::Error, "нет « - » или табуляции между словом и подсказкой",
            "no “ - ” or tab between word and hint"},
    Verdict{Finding::LeadingTab, Severity::Error, "строка списка слов начинается с табуляции",
            "a line that starts with a tab"},
    Verdict{Finding::NotInCodePage, Severity::Error,
            "знак, которого нет в кодировке игры (Windows-1251)",
            "a character code page 1251 lacks"},
    Verdict{Finding::BadEscape, Severity::Error,
            "в подсказке неизвестное сочетание с обратной косой чертой",
            "an unknown backslash sequence in a hint"},
    Verdict{Finding::NoEndMark, Severity::Warning, "нет «!» после последней записи",
            "no ! after the last entry"},
    Verdict{Finding::TooManyEntries, Severity::Warning, "больше 127 записей",
            "more than 127 entries"},
    Verdict{Finding::EmptyHint, Severity::Warning, "пустая подсказка", "an empty hint"},
    Verdict{Finding::HintTooWide, Severity::Warning, "подсказка не помещается в окне по ширине",
            "a hint wider than the hint line"},
    Verdict{Finding::HintTooManyLines, Severity::Warning,
            "в подсказке больше строк, чем помещается в окне",
            "a hint with more lines than the window shows"},
    Verdict{Finding::LongWord, Severity::Warning,
            "слово длиннее, чем игровое поле показывает целиком",
            "a word longer than the playing field shows whole"},
};

}  // namespace

// The caller gets a view, not a copy: the rows and the string literals they point to last as long
// as the program, so the span may be kept.
std::span<const Verdict> VerdictTable() {
    // The span takes its length from the array, whose size is deduced from the rows, so an added
    // row needs no count changed here.
    return kVerdicts;
}

// Searches by value because a finding's number is not its row: NoEndMark is 7 in the enum but
// stands at index 24, after the errors, and index 7 holds UnclosedText. Indexing the table with
// the enum would give NoEndMark the severity Error instead of Warning.
Severity SeverityOf(Finding finding) {
    for (const Verdict& verdict : kVerdicts) {
        // The first match wins, so a second row for the same finding would have no effect on its
        // severity.
        if (verdict.finding == finding) {
            return verdict.severity;
        }
    }
    // Reached only by a finding without a row. It then counts as an error, the stricter of the
    // two, so a warning added to the enum but not to the table comes out as an error.
    return Severity::Error;
}

}  // namespace dict
