// SPDX-License-Identifier: GPL-3.0-or-later
#include "Round.h"

#include "Board.h"
#include "Dictionary.h"
#include "EntryChoice.h"

#include <cstring>

signed char RevealedCount = 0;
signed char MissCount = 0;

namespace {

TWindowServices* Window = nullptr;
bool Closing = false;

void CloseWindow() {
    // Set first: the close handling may run inside this call and release the
    // used list, and nothing of the round may touch it or the board after.
    Closing = true;
    Window->CloseMainWindow();
}

}  // namespace

void AttachWindow(TWindowServices* window) {
    Window = window;
    Closing = false;
}

bool MainWindowClosing() {
    return Closing;
}

void StartRound(RoundPath path) {
    if (Window == nullptr || Closing) {
        return;
    }
    Window->EnableLetterKeys();
    if (path == RoundPath::Button) {
        Window->EnableKeyPanel();
    }
    DrawGallows(kEraseStage);
    RevealedCount = 0;
    MissCount = 0;

    DictionaryFile dictionary = OpenDictionary();
    if (!dictionary) {
        Window->ShowMessage(kNoDictionaryMessage);
        CloseWindow();
        return;
    }
    const int entry = PickEntry(CountEntries(dictionary.get()));
    if (entry == kExhausted) {
        dictionary.Close();
        if (path == RoundPath::Button) {
            Window->EndProcess();  // does not return
        }
        CloseWindow();
        return;
    }
    ReadEntry(dictionary.get(), entry);
    SplitEntry();
    Window->SetHint(CurrentHint);
    BlankWordRow();
    UnderlineSlots(static_cast<int>(std::strlen(CurrentWord)));
    BlankMissColumn(path == RoundPath::Button ? kMissBlankButton : kMissBlankAutomatic);
    dictionary.Close();
    if (path == RoundPath::Automatic) {
        Window->EnableLetterKeys();
    }
}

void GuessLetter(unsigned char letter) {
    if (Window == nullptr || Closing) {
        return;
    }
    const std::size_t length = std::strlen(CurrentWord);
    bool found = false;
    // Up to and including the NUL, which never equals a letter: the win check
    // below then also runs for an empty word.
    for (std::size_t p = 0; p <= length; ++p) {
        if (static_cast<unsigned char>(CurrentWord[p]) == letter && p < length) {
            found = true;
            CurrentWord[p] = ' ';
            ShowHit(static_cast<int>(p), letter);
            ++RevealedCount;
        }
        if (static_cast<std::size_t>(RevealedCount) == length) {
            NextRound();
            return;
        }
    }
    if (found) {
        return;
    }
    ++MissCount;
    DrawGallows(MissCount);
    if (MissCount == kMaxMisses) {
        NextRound();
        return;
    }
    ShowMiss(MissCount, letter);
}

void NextRound() {
    if (Window == nullptr || Closing) {
        return;
    }
    Window->ShowMessage(MissCount == kMaxMisses ? kLostMessage : kWonMessage);
    StartRound(RoundPath::Automatic);
}
