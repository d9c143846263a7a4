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

enum class RoundPath { Button, Automatic };

inline constexpr int kMaxMisses = 10;
inline constexpr char kLostMessage[] = "Капут!!!";
inline constexpr char kWonMessage[] = "Проздравляем-с";
inline constexpr char kNoDictionaryMessage[] = "Не найден файл словаря.Пардон.";

extern signed char RevealedCount;
extern signed char MissCount;

void StartRound(RoundPath path);
void GuessLetter(unsigned char letter);
void NextRound();

// True once round control has asked the window to close; from then on the
// procedures above do nothing.
bool MainWindowClosing();
