// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a round: starting it, judging a guessed letter, ending it.
#pragma once

// What round control needs of the main window.
class TWindowServices {
  public:
    virtual ~TWindowServices() = default;

    // Every key of the on-screen keyboard can be pressed again.
    virtual void EnableLetterKeys() = 0;
    // The key panel takes clicks from now on.
    virtual void EnableKeyPanel() = 0;
    // Shows the round's hint, given as code page 1251 bytes.
    virtual void SetHint(const char* hint) = 0;
    // A modal box with `text` (UTF-8) and one OK button; returns once dismissed.
    virtual void ShowMessage(const char* text) = 0;
    // Runs the window's close handling; the program ends once the current
    // event returns.
    virtual void CloseMainWindow() = 0;
    // Ends the process at once with status 0, without the close handling.
    [[noreturn]] virtual void EndProcess() = 0;
};

// The window that rounds talk to; nullptr detaches it. Attaching a window
// starts a fresh run for it.
void AttachWindow(TWindowServices* window);

// How a round was started; the two differ in four steps only.
// Button: the player pressed "Дать слово", at any time. It enables the key
//   panel (locked until the first press), blanks the miss column with the
//   five-space blank and, when every entry is used, ends the process at once.
// Automatic: the next word right after a win or a loss. It blanks the miss
//   column with the seven-space blank, enables the letter keys once more after
//   the new word is drawn, and, when every entry is used, closes the window,
//   which runs its close handling.
enum class RoundPath { Button, Automatic };

inline constexpr int kMaxMisses = 10;
inline constexpr char kLostMessage[] = "Капут!!!";
inline constexpr char kWonMessage[] = "Проздравляем-с";
inline constexpr char kNoDictionaryMessage[] = "Не найден файл словаря.Пардон.";

extern signed char RevealedCount;
extern signed char MissCount;

// Starts a round with a fresh entry: keys enabled, picture erased, counts
// reset, the hint set and the word row and miss column drawn anew. Without a
// dictionary it says so and closes the window.
void StartRound(RoundPath path);
// Judges one letter (a code page 1251 byte): reveals every position holding it,
// or counts and draws a miss. A win or the tenth miss ends the round.
void GuessLetter(unsigned char letter);
// Shows the finished round's result, then starts the next on the automatic
// path.
void NextRound();

// True once round control has asked the window to close; from then on the
// procedures above do nothing.
bool MainWindowClosing();
