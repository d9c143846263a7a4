// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictVerdict.h"

#include <array>

namespace dict {

namespace {

constexpr std::array kVerdicts{
    Verdict{Finding::SourceText, Severity::Error, "check получил исходный текст, а не словарь",
            "a word list given to check"},
    Verdict{Finding::Utf16Text, Severity::Error, "текст в UTF-16", "UTF-16 text"},
    Verdict{Finding::ByteOrderMark, Severity::Error, "метка порядка байтов перед первым словом",
            "a byte order mark before the first word"},
    Verdict{Finding::OverLimit, Severity::Error, "файл больше, чем читает игра",
            "a file bigger than the game reads"},
    Verdict{Finding::NoEntries, Severity::Error, "ни одной записи", "no entries"},
    Verdict{Finding::UnclosedText, Severity::Error, "запись без «$» в конце",
            "an entry without its closing $"},
    Verdict{Finding::AfterEndMark, Severity::Error, "записи после «!»", "entries after the !"},
    Verdict{Finding::BadSeparator, Severity::Error, "после «$» не перевод строки CR LF",
            "a separator other than CR LF"},
    Verdict{Finding::NoHyphen, Severity::Error, "запись без «-»", "an entry without a hyphen"},
    Verdict{Finding::EntryTooLong, Severity::Error, "запись, слово или подсказка длиннее предела",
            "an entry, word or hint over its limit"},
    Verdict{Finding::WordTooLong, Severity::Error, "", ""},
    Verdict{Finding::HintTooLong, Severity::Error, "", ""},
    Verdict{Finding::NulByte, Severity::Error, "байт 0x00", "a NUL byte"},
    Verdict{Finding::EmptyWord, Severity::Error, "пустое слово", "an empty word"},
    Verdict{Finding::NoKey, Severity::Error,
            "в слове знак, для которого нет клавиши (й, ё, заглавные, латиница, пробел…)",
            "a character in the word that has no key (й, ё, capitals, Latin letters, a space…)"},
    Verdict{Finding::DuplicateWord, Severity::Error, "слово уже было", "a repeated word"},
    Verdict{Finding::HintBadByte, Severity::Error, "в подсказке «$», «!» или управляющий символ",
            "$, ! or a control character in a hint"},
    Verdict{Finding::NotUtf8, Severity::Error, "строка текста не в UTF-8",
            "a line of the word list that is not UTF-8"},
    Verdict{Finding::NoSplit, Severity::Error, "нет « - » или табуляции между словом и подсказкой",
            "no “ - ” or tab between word and hint"},
    Verdict{Finding::LeadingTab, Severity::Error, "строка начинается с табуляции",
            "a line that starts with a tab"},
    Verdict{Finding::NotInCodePage, Severity::Error, "символ, которого нет в кодировке 1251",
            "a character code page 1251 lacks"},
    Verdict{Finding::BadEscape, Severity::Error,
            "обратная косая черта не в \\n, \\r, \\t, \\xNN и не в \\\\",
            "a backslash that is not \\n, \\r, \\t, \\xNN or \\\\"},
    Verdict{Finding::NoEndMark, Severity::Warning, "нет «!» после последней записи",
            "no ! after the last entry"},
    Verdict{Finding::TooManyEntries, Severity::Warning, "больше 127 записей",
            "more than 127 entries"},
    Verdict{Finding::EmptyHint, Severity::Warning, "пустая подсказка", "an empty hint"},
    Verdict{Finding::HintTooWide, Severity::Warning, "подсказка шире строки подсказки",
            "a hint wider than the hint line"},
    Verdict{Finding::HintTooManyLines, Severity::Warning,
            "в подсказке больше строк, чем видно в окне",
            "a hint with more lines than the window shows"},
    Verdict{Finding::LongWord, Severity::Warning, "слово длиннее, чем доска показывает целиком",
            "a word longer than the board shows whole"},
};

}  // namespace

std::span<const Verdict> VerdictTable() {
    return kVerdicts;
}

Severity SeverityOf(Finding finding) {
    for (const Verdict& verdict : kVerdicts) {
        if (verdict.finding == finding) {
            return verdict.severity;
        }
    }
    return Severity::Error;
}

}  // namespace dict
