// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the dictionary tool says to a person, in one place, so that its
// Russian can be read and corrected together. Texts are UTF-8; pieces of a
// dictionary come in already quoted and escaped (see DictCheck.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dict::msg {

// The noun form that goes with n: one (1, 21, 101 …), few (2–4, 22–24 …) or
// many (0, 5–20, 25–30, 111 …).
const char* Plural(unsigned long long n, const char* one, const char* few, const char* many);
// n with its digits grouped by threes ("12 345").
std::string Number(unsigned long long n);
// n and the noun in the form that goes with it: "21 пиксель".
std::string Count(unsigned long long n, const char* one, const char* few, const char* many);

// --- The command line ---
std::string Help();
std::string Usage();
std::string UnknownCommand(const std::string& shownCommand);
std::string UnknownOption(const std::string& shownOption);  // "-x" where a command goes
std::string ExtraArguments(std::string_view option);        // "--help x"
std::string WrongArguments(std::string_view command);
std::string Version(const char* version);
std::string ProgramPrefix();  // "trivulya-dict: "
std::string OutOfMemory();
std::string CannotPrintResult(const std::string& why);
std::string Interrupted();
std::string ForceOutsideBuild();
std::string VersionAfterCommand();                // "check --version"
std::string ForceBeforeBuild();                   // "--force build …"
std::string EmptyName(std::string_view command);  // "check ''"  // --force without build

// --- Summaries ---
std::string CheckSummary(long long entries, long long errors, long long warnings);
std::string MoreProblems(long long hidden);
std::string DuplicatesCheckedAmongFirst(long long words);
std::string Built(const std::string& shownPath, long long entries, long long warnings);
std::string NotBuilt(long long errors);
// After the one fault of the whole file, whose own line says what to do.
std::string NotBuiltWholeFile();
std::string SourceLine(int line);                       // "строка 12: "
std::string WarningPrefix();                            // "предупреждение: "
std::string ErrorPrefix();                              // "ошибка: "
std::string EntryPlace(int entry, std::size_t offset);  // "запись 3, знак 58: "
std::string FilePlace(std::size_t offset);              // "знак 121: ", nothing at 0

// --- Characters ---
// A code page 1251 byte in the nominative ("пробел", "перевод строки (LF)",
// "«ж»", "знак с кодом 0x01").
std::string ByteName(unsigned char byte);
// Bytes so named, joined with «и»; "конец файла" for none.
std::string ByteNames(std::string_view bytes);
// Bytes by their codes, for bytes that are no text: "0xFF 0xFE".
std::string ByteCodes(std::string_view bytes);
// Why the bytes of a word (each once, in order) have no key, and what to do:
// Latin look-alikes by script ("латинская буква o вместо русской о"), the
// rest by kind ("нет кнопок для пробела и цифр 3 и 4"), then each kind's
// advice once. Without a Russian letter a word wholly in Latin letters is
// said to be so, once; with every Russian letter a capital, a word written in
// capitals is said to be so, once, not letter by letter.
std::string NoKeyReasons(std::string_view keyless, bool hasRussian = true,
                         bool allCapitals = false);
// A Unicode character of the source text that code page 1251 lacks.
// Signs that show nothing (a zero-width space) or only a gap are named by
// kind, with the code.
std::string CharacterName(const std::string& shown, unsigned codePoint, bool printable);
// False for a character CharacterName names by kind or code alone.
bool CharacterVisible(unsigned codePoint, bool printable);

// --- A file that is no dictionary at all (check and list) ---
std::string EmptyFile();
std::string WordListGiven();                          // UTF-8 text
std::string Utf8Dictionary();                         // a dictionary saved as UTF-8
std::string Windows1251WordList();                    // "word - hint" lines, no "$"
std::string Utf16File(const std::string& markBytes);  // empty: no mark
std::string NotText();                                // a program, a picture, an archive

// --- Findings in a dictionary file (check) ---
std::string Utf8ByteOrderMark();
std::string OverLimit(std::size_t limit);
std::string NoEntriesInFile();
// The same faults of the dictionary build makes, in the list's terms.
std::string ListOverLimit(std::size_t limit, int firstLineLeftOut);
std::string NoEntriesInList();
std::string NoEndMark();
std::string AfterEndMark(long long later);
// A "!" in entry `entry` (past the first), `later` entries after it.
std::string EndMarkInEntry(int entry, long long later);
// A "!" before the first "$", with `later` "$" after it; `inFirstEntry`
// when text stands before it.
std::string EndMarkBeforeEntries(long long later, bool inFirstEntry);
std::string UnclosedText(const std::string& snippet);
std::string TooManyEntries(int limit);
std::string BadSeparator(int previous, const std::string& bytes, int entry,
                         const std::string& word);
std::string NoHyphen(const std::string& snippet);
std::string EntryTooLong(std::size_t limit, std::size_t length);
std::string WordCut(std::size_t limit, std::size_t length, const std::string& kept);
// `shown`: what the game shows of it, less when the entry is cut first.
std::string HintCut(std::size_t limit, std::size_t length, std::size_t shown);
// `inList`: said by build, of a word list.
std::string NulInWord(const std::string& kept, std::size_t letters, bool inList = false);
std::string NulInHint(const std::string& kept, bool inList = false);
// With startsWithLineBreak, `word` and `reasons` are of the word after the
// blank line that starts it.
// `breakAsListed`: the line break before the word as list writes it.
std::string NoKey(const std::string& word, const std::string& reasons, bool startsWithLineBreak,
                  bool inList = false, const std::string& breakAsListed = "\\n");
std::string EmptyWordInFile();
std::string DuplicateEntry(const std::string& word, int entry);
std::string EmptyHint();
// `line`: which line of a hint of more than one, else 0.
std::string HintTooWide(const std::string& snippet, int width, int limit, int line = 0);
std::string HintTooManyLines(std::size_t lines, std::size_t shown);
// Which letters of a long word the player does not see, in the player's
// terms: `whole` letters fit, `underMisses` and `underGallows` are the first
// and last (1-based) of the letters covered after the first miss, 0 for none.
std::string LongWord(const std::string& word, std::size_t letters, std::size_t whole,
                     std::size_t underMissesFirst, std::size_t underMissesLast,
                     std::size_t underGallowsFirst, std::size_t underGallowsLast,
                     bool onlyLetters = true);

// --- Findings in a source text (build) ---
std::string Utf16Source(bool littleEndian, bool marked);
std::string SourceNotUtf8(std::size_t sign);  // the line's first bad sign, from 1
// Said once for the text when more than one line is not UTF-8.
std::string SourceNotUtf8(int firstLine, long long lines, bool looksLikeWindows1251);
std::string SourceIsDictionary(const std::string& shownPath);
std::string SourceIsBinary();
std::string NoSplit();
std::string NoSplit(const std::string& dash);  // a dash where " - " goes
std::string NoBreakSpaceAtHyphen();
std::string LeadingTab();
std::string NotInCodePage(bool inWord, const std::string& character, bool visible = true);
// A sign nobody sees, found by its neighbours (empty at either end).
std::string NotInCodePage(bool inWord, const std::string& character, const std::string& before,
                          const std::string& after);
std::string HintEndsEntry(char byte);
std::string HintControl(const std::string& byteName);
std::string BadEscape(const std::string& escape);
// "\x98": a code the game's code page has no character for.
// `escape` empty: the byte itself, in a dictionary.
std::string NoSuchCode(bool inWord, const std::string& escape, unsigned char byte);
std::string UnfinishedCode(const std::string& escape);  // "\x0"
std::string DuplicateLine(const std::string& word, int line);
std::string SourceOverLimit(std::size_t limit);

// --- Files ---
std::string SystemError(int error);
// A file's error as the tool prints it: the file's name, then "ошибка:",
// then `text`.
std::string FileError(const std::string& shownPath, const std::string& text);
std::string CannotOpen(const std::string& why);
std::string CannotRead(const std::string& why);
std::string CannotWrite(const std::string& why);
std::string NotRegularInput(const std::string& kind);
std::string SpecialOutput(const std::string& kind, const std::string& shownPath = {});
std::string OutputIsInput();
std::string DanglingLink(const std::string& why);
std::string NoMissingTarget();
std::string CannotWriteInFolder(const std::string& shownFolder, const std::string& why);
std::string ReadOnlyOutput();
std::string ReadOnlyOutput(const std::string& shownSource, const std::string& shownPath);
std::string HardLinks(unsigned long long others);
std::string FileKind(unsigned mode);

// --- Qt ---
std::string QtCannotStart(const std::string& details);

// --- list given a file that is no dictionary ---
// A "!" before the first "$": in the first entry's text or at the start.
std::string CutAtEndMarkToList(bool inFirstEntry);
// What list leaves out of the list it prints, said beside it.
std::string ListedWithoutMark();
std::string ListedWithoutAfterEndMark(long long entries);
std::string ListedWithoutUnclosed();
std::string ListedWithoutOverLimit(std::size_t limit);
std::string ListedWithoutCutEntry(int entry, long long later);  // a "!" inside it

}  // namespace dict::msg
