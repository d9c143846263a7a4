// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls from Unit1.ui, the board painted under them,
// the window services round control calls, and the event handlers that
// start rounds and guesses. What a screen reader meets of it is in
// Accessibility.cpp, where its message boxes stand in MessageBoxPlacement.cpp.
#include "Unit1.h"

#include "Accessibility.h"
#include "Application.h"
#include "Board.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "HintLine.h"
#include "MessageBoxPlacement.h"
#include "Panel.h"
#include "Pictures.h"
#include "Version.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

// The width the board asks for is an outer width, frame included, of a window
// with a fixed single border of 3 pixels a side. Here the window manager draws
// its frame outside the widget, so the client width is what remains inside
// that border: 417 - 2 * 3 = 411, which keeps the whole figure (its right arm
// ends at x = 403) in view.
constexpr int kFrameWidth = 3;

constexpr QRgb kYellow = 0xFFFFFF00;

// What screen readers call the controls that show no text of their own.
const char* const kKeyPanelName = "Экранная клавиатура";
const char* const kExitKeyName = "Выход";
const char* const kHintDescription = "Подсказка";

// Where a window of `frame` size wanting to stand at `wanted` goes on a
// screen whose free area is `available`: moved back so that its right and
// bottom edges are on it, and then, where the screen is too small for the
// whole window, so that its top-left corner is: the title bar and the
// "Дать слово" button under it stay in reach.
QPoint KeptOnScreen(const QRect& available, const QSize& frame, QPoint wanted) {
    wanted.setX(
        std::max(std::min(wanted.x(), available.right() + 1 - frame.width()), available.left()));
    wanted.setY(
        std::max(std::min(wanted.y(), available.bottom() + 1 - frame.height()), available.top()));
    return wanted;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::TForm1>()) {
    InstallAccessibility();
    ui_->setupUi(this);
    setFixedSize(kNarrowWindowWidth, kBoardHeight);

    const QFont font = WindowFont(kWindowFontPixels);
    setFont(font);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, ColorOf(clWindowText, palette));
    setPalette(palette);
    setAutoFillBackground(true);  // clMenu, the window's own colour

    ui_->Label1->setGeometry(kHintLineLeft, kHintLineTop, kHintLineWidth, kHintLineHeight);
    ui_->Label1->setFont(HintLineFont());
    // The hint is drawn over the board: board text in its area stays visible.
    ui_->Label1->setAttribute(Qt::WA_TranslucentBackground);
    ui_->Label1->setAutoFillBackground(false);

    QPalette olive = ui_->Label2->palette();
    olive.setColor(QPalette::WindowText, ColorOf(clOlive, palette));
    ui_->Label2->setPalette(olive);
    ui_->Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPalette red = ui_->Label3->palette();
    red.setColor(QPalette::WindowText, ColorOf(clRed, palette));
    ui_->Label3->setPalette(red);
    ui_->Label3->setFont(WindowFont(13, true));
    ui_->Label3->setText(QStringLiteral("Версия %1").arg(QString::fromLatin1(kProductVersion)));
    ui_->Label3->setToolTip(
        QStringLiteral("Версия %1 (%2)")
            .arg(QString::fromLatin1(kProductVersion), QString::fromLatin1(kFileVersion)));

    ui_->BitBtn1->setIcon(Glyph(QStringLiteral("hand")));
    connect(ui_->BitBtn1, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("BitBtn1Click"), [this] { BitBtn1Click(); }); });

    QPalette yellow = ui_->Panel1->palette();
    yellow.setColor(QPalette::Window, QColor::fromRgb(kYellow));
    ui_->Panel1->setPalette(yellow);
    keys_ = CreateKeys(ui_->Panel1);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const TKey& key = kKeys[i];
        QToolButton* button = keys_[i];
        const QString handler = QString::fromLatin1(key.name) + QStringLiteral("Click");
        if (i == kExitKey) {
            connect(button, &QToolButton::clicked, this,
                    [this, handler] { RunHandler(handler, [this] { SpeedButton32Click(); }); });
        } else {
            connect(button, &QToolButton::clicked, this, [this, handler, &key, button] {
                RunHandler(handler, [this, &key, button] { LetterKeyClick(key, button); });
            });
        }
    }

    // Under every control, over the whole window; it paints nothing, so the
    // board painted by the window shows through.
    boardView_ = new TBoardView(this);
    boardView_->setGeometry(rect());
    boardView_->lower();
    ui_->Panel1->setAccessibleName(QString::fromUtf8(kKeyPanelName));
    keys_[kExitKey]->setAccessibleName(QString::fromUtf8(kExitKeyName));
    ui_->Label1->setAccessibleDescription(QString::fromUtf8(kHintDescription));

    // The retained board, at the screen's pixel density, in the window colour.
    board_ =
        NewCanvasImage(kBoardWidth, kBoardHeight, devicePixelRatioF(), ColorOf(clMenu, palette));
    canvas_ = std::make_unique<TCanvas>(&board_, font, palette);
    // Whenever round control draws, the window repaints the board.
    canvas_->OnChange = [this] { update(); };
    AttachBoard(canvas_.get(), [this](int outerWidth) { SetOuterWidth(outerWidth); });
    WatchBoardTwin([this] { BoardTwinChanged(); });
    AttachWindow(this);

    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(KeptOnScreen(available, size(), available.center() - rect().center()));
    }
}

void TForm1::KeepOnScreen() {
    if (const QScreen* screen = this->screen()) {
        const QPoint kept =
            KeptOnScreen(screen->availableGeometry(), frameGeometry().size(), pos());
        if (kept != pos()) {
            move(kept);
        }
    }
}

TForm1::~TForm1() {
    WatchBoardTwin(nullptr);
    AttachWindow(nullptr);
    AttachBoard(nullptr, nullptr);
}

QLabel* TForm1::Label1() const {
    return ui_->Label1;
}
QLabel* TForm1::Label2() const {
    return ui_->Label2;
}
QLabel* TForm1::Label3() const {
    return ui_->Label3;
}
QPushButton* TForm1::BitBtn1() const {
    return ui_->BitBtn1;
}
TPanel* TForm1::Panel1() const {
    return ui_->Panel1;
}

const QImage& TForm1::BoardImage() {
    return *canvas_->Image();
}

void TForm1::RunHandler(const QString& name, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        // An exception that reaches a handler is a fault of the program, not
        // the player's: the box says so in her words, and the game goes on.
        ShowException(this, name, std::current_exception(), true);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen();  // the frame's size is known now
    // A window coming back from the task bar is shown spontaneously; only a
    // real showing counts the dictionary.
    if (!event->spontaneous()) {
        RunHandler(QStringLiteral("FormShow"), [this] { FormShow(); });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    RunHandler(QStringLiteral("FormClose"), [this] { FormClose(); });
    event->accept();
}

void TForm1::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, BoardImage());
}

void TForm1::FormShow() {
    EnableLetterKeys();
    DictionaryFile dictionary = OpenDictionary();
    if (!dictionary) {
        // Closing from inside the show would tangle with it: close right after.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    const int count = CountEntries(dictionary.get());
    dictionary.Close();
    CreateUsedEntries(count);
}

void TForm1::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    AttachWindow(nullptr);  // no round step runs on a closed window
    ReleaseUsedEntries();
}

void TForm1::BitBtn1Click() {
    StartRound(RoundPath::Button);
}

void TForm1::LetterKeyClick(const TKey& key, QToolButton* button) {
    // A screen reader presses a key through its action, past the panel's
    // filter on input events: the locked panel refuses it here.
    if (!ui_->Panel1->Enabled()) {
        return;
    }
    button->setEnabled(false);
    guessed_ = QString::fromUtf8(key.caption);
    missesBefore_ = BoardTwinParts().missCount;
    ScheduleAnnouncement();
    GuessLetter(key.code);
}

void TForm1::SpeedButton32Click() {
    if (!ui_->Panel1->Enabled()) {
        return;
    }
    close();
}

void TForm1::EnableLetterKeys() {
    for (QToolButton* key : keys_) {
        key->setEnabled(true);
    }
}

void TForm1::EnableKeyPanel() {
    ui_->Panel1->SetEnabled(true);
}

void TForm1::SetHint(const char* hint) {
    QString text = FromCp1251(hint);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui_->Label1->setText(text);
    // Every round start sets the hint, on either path.
    roundStarted_ = true;
    guessed_.clear();
    ScheduleAnnouncement();
}

void TForm1::ShowMessage(const char* text) {
    // The finished round stays on the board while the box is open: the box's
    // own event loop repaints the window.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    QString::fromUtf8(text), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    PlaceOverKeys(box, *ui_->Panel1);
    // The guess that ended the round is heard before its result.
    Announce();
    box.exec();
}

void TForm1::CloseMainWindow() {
    close();
}

void TForm1::EndProcess() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void TForm1::SetOuterWidth(int outerWidth) {
    const int width = outerWidth - 2 * kFrameWidth;
    if (width != this->width()) {
        setFixedSize(width, kBoardHeight);
        boardView_->setGeometry(rect());
        // Widened to the right, it may now run past the screen's edge.
        KeepOnScreen();
    }
}

void TForm1::BoardTwinChanged() {
    // A round start or a guess changes the board in several drawing calls;
    // like the repaint, the screen reader hears once, where they ended.
    if (twinPending_) {
        return;
    }
    twinPending_ = true;
    QTimer::singleShot(0, this, [this] {
        twinPending_ = false;
        boardView_->BoardChanged();
    });
}

void TForm1::ScheduleAnnouncement() {
    if (announcementPending_) {
        return;
    }
    announcementPending_ = true;
    QTimer::singleShot(0, this, [this] { Announce(); });
}

void TForm1::Announce() {
    announcementPending_ = false;
    if (roundStarted_) {
        roundStarted_ = false;
        boardView_->Announce(RoundStartNotice(ui_->Label1->text(), BoardTwinParts().slotCount));
    } else if (!guessed_.isEmpty()) {
        const bool missed = BoardTwinParts().missCount > missesBefore_;
        boardView_->Announce(missed ? MissNotice(guessed_) : HitNotice(guessed_));
    }
    guessed_.clear();
}
