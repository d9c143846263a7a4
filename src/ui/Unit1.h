// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the "Дать слово" button, the hint, the key panel and the
// board drawn under them.
#pragma once

#include "Accessibility.h"
#include "Graphics.h"
#include "Keyboard.h"
#include "Round.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}
class QLabel;
class QPushButton;
class TPanel;
class QToolButton;

class TForm1 : public QWidget, public TWindowServices {
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;
    QPushButton* BitBtn1() const;
    // Its Enabled, not Qt's, says whether the keys take clicks.
    TPanel* Panel1() const;
    QToolButton* SpeedButton(int index) const { return keys_[static_cast<std::size_t>(index)]; }

    // The retained board, as it is shown.
    const QImage& BoardImage();
    // The widget that stands for the board to assistive technology: it draws
    // nothing and takes no input, and carries the board's text twin.
    TBoardView* BoardView() const { return boardView_; }

    // Window services for round control.
    void EnableLetterKeys() override;
    void EnableKeyPanel() override;
    void SetHint(const char* hint) override;
    void ShowMessage(const char* text) override;
    void CloseMainWindow() override;
    [[noreturn]] void EndProcess() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormShow();
    void FormClose();
    void BitBtn1Click();
    void LetterKeyClick(const TKey& key, QToolButton* button);
    void SpeedButton32Click();

    // Runs one event handler; an exception that escapes it is reported in the
    // standard error box and the program goes on.
    void RunHandler(const QString& name, const std::function<void()>& handler);
    void SetOuterWidth(int outerWidth);
    // Moves the window back onto its screen where it runs past an edge.
    void KeepOnScreen();
    void BoardTwinChanged();
    // A screen reader hears of each round start and guess once the event
    // that made it is over, or right before a result box.
    void ScheduleAnnouncement();
    void Announce();

    std::unique_ptr<Ui::TForm1> ui_;
    QImage board_;
    std::unique_ptr<TCanvas> canvas_;
    std::array<QToolButton*, kKeys.size()> keys_{};
    TBoardView* boardView_ = nullptr;
    bool twinPending_ = false;
    bool announcementPending_ = false;
    bool roundStarted_ = false;
    QString guessed_;  // the letter of the guess to announce, as on its key
    int missesBefore_ = 0;
    bool closed_ = false;
};
