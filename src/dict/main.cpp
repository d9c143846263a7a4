// SPDX-License-Identifier: GPL-3.0-or-later
// trivulya-dict: checks, builds and lists dictionary files for the game.
#include "DictBuild.h"
#include "DictCheck.h"
#include "DictFiles.h"
#include "DictHintWidth.h"
#include "DictList.h"
#include "DictMessages.h"
#include "StandardDescriptors.h"
#include "Version.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Status 1 is kept for faults in the dictionary or its source text. Status 2 covers a wrong
// command line and also input that cannot be read, a file that cannot be written, lost output and
// lack of memory.
enum ExitStatus { kGood = 0, kProblems = 1, kWrongUse = 2 };

void Fail(const std::string& message) {
    std::cerr << dict::msg::ProgramPrefix() << dict::msg::ErrorPrefix() << message << '\n';
}

// A line that names its file first.
void FailAt(const std::string& line) {
    std::cerr << dict::msg::ProgramPrefix() << line << '\n';
}

// Why standard output first failed: the stream keeps no errno, and by the
// time the result is judged the global one may have been set by anything.
int gOutputError = 0;

// Every line of the result goes through here, so that the failing write is
// the one that names the failure.
void Print(const std::string& text) {
    errno = 0;
    std::cout << text;
    if (!std::cout && gOutputError == 0) {
        gOutputError = errno != 0 ? errno : EIO;
    }
}

// Output before a line on standard error, its failure kept for Finish.
void FlushOutput() {
    errno = 0;
    std::cout.flush();
    if (!std::cout && gOutputError == 0) {
        gOutputError = errno != 0 ? errno : EIO;
    }
}

// Standard output must have taken everything: a full disk or a closed pipe
// is a failure, not a success.
int Finish(int status) {
    errno = 0;
    std::cout.flush();
    if (!std::cout) {
        // The line that failed, else the flush.
        const int error = gOutputError != 0 ? gOutputError : errno;
        Fail(dict::msg::CannotPrintResult(dict::msg::SystemError(error != 0 ? error : EIO)));
        return kWrongUse;
    }
    return status;
}

int ReadFailure(const std::string& path, int error) {
    FailAt(dict::msg::FileError(dict::ShownPath(path),
                                dict::msg::CannotRead(dict::msg::SystemError(error))));
    return kWrongUse;
}

int Check(const std::string& path, char** argv) {
    const dict::OpenedInput input = dict::OpenInput(path);
    if (!input.error.empty()) {
        FailAt(input.error);
        return kWrongUse;
    }
    const auto gui = dict::StartHintMeasuring(argv[0]);
    const std::string shownPath = dict::ShownPath(path);
    long long shown = 0;
    const dict::CheckTotals totals = dict::CheckStream(
        FileSource(input.file.get()), dict::HintLineMeasure(),
        [&](const dict::Problem& problem) {
            if (shown++ < dict::kShownProblems) {
                Print(dict::msg::ProgramPrefix() + shownPath + ": " + dict::FormatProblem(problem) +
                      '\n');
            }
        },
        dict::kShownProblems);
    if (totals.readError != 0) {
        FlushOutput();
        return ReadFailure(path, totals.readError);
    }
    if (totals.notDictionary) {
        return Finish(kProblems);  // the one line says it all
    }
    if (shown > dict::kShownProblems) {
        Print(dict::msg::MoreProblems(shown - dict::kShownProblems) + '\n');
    }
    if (totals.duplicatesCapped) {
        Print(
            dict::msg::ProgramPrefix() + shownPath + ": " +
            dict::msg::DuplicatesCheckedAmongFirst(static_cast<long long>(dict::kRememberedWords)) +
            '\n');
    }
    Print(dict::msg::CheckSummary(totals.entries, totals.errors, totals.warnings) + '\n');
    return Finish(totals.errors == 0 ? kGood : kProblems);
}

int Build(const std::string& in, const std::string& out, const dict::WriteOptions& options,
          char** argv) {
    const dict::InputFile input = dict::ReadInputFile(in, dict::kMaxSourceBytes);
    if (!input.error.empty()) {
        FailAt(input.error);
        return kWrongUse;
    }
    const auto gui = dict::StartHintMeasuring(argv[0]);
    // Findings go where check prints its own.
    const std::string source = dict::ShownPath(in);
    const dict::BuildResult result =
        dict::BuildDictionary(input.bytes, dict::HintLineMeasure(), source);
    // In the order of the lines, as check keeps the file's; the whole
    // file's last.
    std::vector<const dict::SourceMessage*> shown;
    for (const auto* messages : {&result.errors, &result.warnings}) {
        for (const dict::SourceMessage& message : *messages) {
            shown.push_back(&message);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        return static_cast<unsigned>(a->line - 1) < static_cast<unsigned>(b->line - 1);
    });
    for (const dict::SourceMessage* message : shown) {
        Print(dict::msg::ProgramPrefix() + source + ": " + dict::FormatSourceMessage(*message) +
              '\n');
    }
    const long long hidden = result.errorCount + result.warningCount -
                             static_cast<long long>(result.errors.size() + result.warnings.size());
    if (hidden > 0) {
        Print(dict::msg::MoreProblems(hidden) + '\n');
    }
    if (!result.Built()) {
        // A fault of the whole file (line 0) is not fixed in the list.
        const bool wholeFile = result.errorCount == 1 && result.errors.front().line == 0;
        Print(
            (wholeFile ? dict::msg::NotBuiltWholeFile() : dict::msg::NotBuilt(result.errorCount)) +
            '\n');
        return Finish(kProblems);
    }
    dict::WriteOptions named = options;
    named.shownSource = source;
    const dict::WriteResult written =
        dict::WriteDictionaryFile(out, result.dictionary, input.info, named);
    if (!written.error.empty()) {
        FailAt(written.error);
        return kWrongUse;
    }
    // Beside the list's own warnings, which the closing line counts with it.
    for (const std::string& warning : written.warnings) {
        Print(dict::msg::ProgramPrefix() + dict::ShownPath(out) + ": " +
              dict::msg::WarningPrefix() + warning + '\n');
    }
    Print(dict::msg::Built(dict::ShownPath(out), result.entries,
                           result.warningCount + static_cast<long long>(written.warnings.size())) +
          '\n');
    return Finish(kGood);
}

int List(const std::string& path) {
    const dict::OpenedInput input = dict::OpenInput(path);
    if (!input.error.empty()) {
        FailAt(input.error);
        return kWrongUse;
    }
    std::optional<dict::FileFault> notDictionary;
    std::vector<std::string> notes;
    const WalkSummary summary = dict::ListFile(
        FileSource(input.file.get()),
        [](const dict::ListedEntry& entry) { Print(dict::FormatListedEntry(entry) + '\n'); },
        notDictionary, &notes);
    if (summary.readError != 0) {
        FlushOutput();
        return ReadFailure(path, summary.readError);
    }
    if (notDictionary) {
        FlushOutput();
        FailAt(dict::msg::FileError(dict::ShownPath(path), notDictionary->message));
        return Finish(kProblems);
    }
    // Beside the list, which goes on standard output.
    FlushOutput();
    // What it leaves out, check calls an error of the dictionary: the list
    // is not all of it.
    for (const std::string& note : notes) {
        std::cerr << dict::msg::ProgramPrefix() << dict::ShownPath(path) << ": "
                  << dict::msg::ErrorPrefix() << note << '\n';
    }
    return Finish(notes.empty() ? kGood : kProblems);
}

// An option we do not know, unless a file has that name.
bool IsUnknownOption(const char* argument) {
    const std::string_view text = argument;
    return text.starts_with('-') && text.size() > 1 && ::access(argument, F_OK) != 0;
}

// What is wrong with a command's arguments, the first such one; empty when
// nothing is. Names are checked only for being there.
std::string ArgumentFault(std::string_view command, int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            return dict::msg::VersionAfterCommand();
        }
        if (argument.empty()) {
            return dict::msg::EmptyName(command);
        }
        if (argument == "--force") {
            if (command != "build") {
                return dict::msg::ForceOutsideBuild();
            }
        } else if (IsUnknownOption(argv[i])) {
            return dict::msg::UnknownOption(dict::EscapeUtf8(argument));
        }
    }
    return {};
}

int Run(int argc, char** argv) {
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (argc == 2 && (command == "-h" || command == "--help")) {
        Print(dict::msg::Help());
        return Finish(kGood);
    }
    if (argc == 2 && command == "--version") {
        Print(dict::msg::Version(kProductVersion) + '\n');
        return Finish(kGood);
    }
    if (command == "check" || command == "list" || command == "build") {
        // Help asked for after a command is help, not a file's name; the
        // version goes without one.
        for (int i = 2; i < argc; ++i) {
            if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
                Print(dict::msg::Help());
                return Finish(kGood);
            }
        }
    }
    if (command == "--force") {
        Fail(argc > 2 && std::string_view(argv[2]) == "build" ? dict::msg::ForceBeforeBuild()
                                                              : dict::msg::ForceOutsideBuild());
        return kWrongUse;
    }
    if (command == "check" || command == "list" || command == "build") {
        if (const std::string fault = ArgumentFault(command, argc, argv); !fault.empty()) {
            Fail(fault);
            return kWrongUse;
        }
    }
    if (command == "check" || command == "list") {
        if (argc != 3) {
            Fail(dict::msg::WrongArguments(command));
            return kWrongUse;
        }
        return command == "check" ? Check(argv[2], argv) : List(argv[2]);
    }
    if (command == "build") {
        // --force may stand anywhere among build's arguments.
        dict::WriteOptions options;
        std::vector<std::string> names;
        for (int i = 2; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument == "--force") {
                options.replaceReadOnly = true;
            } else {
                names.emplace_back(argv[i]);
            }
        }
        if (names.size() != 2) {
            Fail(dict::msg::WrongArguments(command));
            return kWrongUse;
        }
        return Build(names[0], names[1], options, argv);
    }
    if (command == "-h" || command == "--help" || command == "--version") {
        Fail(dict::msg::ExtraArguments(command));
        return kWrongUse;
    }
    if (command.starts_with('-')) {
        Fail(dict::msg::UnknownOption(dict::EscapeUtf8(command)));
        return kWrongUse;
    }
    if (!command.empty()) {
        Fail(dict::msg::UnknownCommand(dict::EscapeUtf8(command)));
        return kWrongUse;
    }
    std::cerr << dict::msg::Usage();
    return kWrongUse;
}

}  // namespace

int main(int argc, char** argv) {
    ReopenClosedStandardDescriptors();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Nothing big is left to free here; the message needs little.
        Fail(dict::msg::OutOfMemory());
        // Not status 1, which would blame the dictionary.
        return kWrongUse;
    }
}
