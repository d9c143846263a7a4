// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "Board.h"
#include "Round.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

const char* const kBoardName = "Игровое поле";

// Where the board's lines stand, in window pixels: the word row over its
// slots (text from y = 85, one slot every 20 pixels from x = 50), and the
// misses at the miss column (x = 247) once the first miss has widened the
// window; before that, right after the word. Both keep the word row's height:
// a screen reader's review groups what stands at one height into a line, and
// the column, as tall as the window, would fall in with the button or the
// credits; so one line of review reads the whole board.
constexpr int kRowTop = 85;
constexpr int kRowHeight = 23;
constexpr int kMinimumWidth = 15;

// The board's word row, its misses and the notice last announced, as the
// board interface's children. They are no widgets: each is an interface of
// its own, kept by Qt's registry for as long as the board's.
class TBoardPart : public QAccessibleInterface {
  public:
    enum Kind { WordRow, Misses, Notice };

    TBoardPart(TBoardView* view, Kind kind) : view_(view), kind_(kind) {}

    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !view_) {
            return {};
        }
        const TBoardText board = BoardTwinParts();
        switch (kind_) {
            case WordRow:
                return board.slotCount == 0 ? QStringLiteral("слова нет") : board.wordRow;
            case Misses:
                return board.misses;
            case Notice:
                return view_->LastAnnouncement();
        }
        return {};
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override {
        if (!view_) {
            return {};
        }
        const QRect area = Area().intersected(view_->rect());
        return QRect(view_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return kind_ == Notice ? QAccessible::Notification : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // The notice is heard, never seen: a review of the window skips it.
        state.invisible = kind_ == Notice || rect().isEmpty();
        state.readOnly = true;
        return state;
    }

  private:
    QRect Area() const {
        const TBoardText board = BoardTwinParts();
        const int wordWidth =
            std::max(kMinimumWidth, kSlotPitch * board.slotCount - kSlotPitch + kUnderlineLength);
        switch (kind_) {
            case WordRow:
                return QRect(kSlotLeft, kRowTop, wordWidth, kRowHeight);
            case Misses: {
                const int left =
                    view_->width() > kMissLeft ? kMissLeft : kSlotLeft + wordWidth + kSlotPitch;
                return QRect(left, kRowTop, view_->width() - left, kRowHeight);
            }
            case Notice:
                break;
        }
        return {};
    }

    QPointer<TBoardView> view_;
    Kind kind_;
};

class TBoardAccessible : public QAccessibleWidget {
  public:
    explicit TBoardAccessible(TBoardView* view) : QAccessibleWidget(view, QAccessible::Canvas) {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            auto* part = new TBoardPart(view, static_cast<TBoardPart::Kind>(i));
            QAccessible::registerAccessibleInterface(part);
            parts_[i] = QAccessible::uniqueId(part);
        }
    }
    ~TBoardAccessible() override {
        for (const QAccessible::Id id : parts_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Description ? BoardTwin() : QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(parts_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (QAccessible::accessibleInterface(parts_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    std::array<QAccessible::Id, 3> parts_{};
};

// True while a modal box of any window is open: a click cannot reach the
// window then, and neither may a press through an action.
bool ModalBoxOpen(const QWidget* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != window;
}

// A button of the window as a screen reader sees it, pressed through its
// action after the action returns: a press can open a modal message box,
// and the reader would otherwise wait for its reply until the box is closed.
class TButtonAccessible : public QAccessibleWidget {
  public:
    explicit TButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QAbstractButton*>(widget())->text().remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QPointer<QAbstractButton> button = static_cast<QAbstractButton*>(widget());
        if (!button->isEnabled() || ModalBoxOpen(button->window())) {
            return;
        }
        // A box may open between the press and the click: a press queued
        // before another one's result box would otherwise play behind it.
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button && button->isEnabled() && !ModalBoxOpen(button->window())) {
                    button->click();
                }
            },
            Qt::QueuedConnection);
    }
};

// The application by the name its players know it by. Its Qt name stays the
// application id, which the window's class on X11 is made of.
class TApplicationAccessible : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return QGuiApplication::applicationDisplayName();
        }
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* WindowAccessible(const QString& /*className*/, QObject* object) {
    if (object == qApp) {
        return new TApplicationAccessible;
    }
    if (auto* view = dynamic_cast<TBoardView*>(object)) {
        return new TBoardAccessible(view);
    }
    // By the window's type, not by its board stand-in: a button's interface
    // may be made while the window is still being built.
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button != nullptr && dynamic_cast<TForm1*>(button->window()) != nullptr) {
        return new TButtonAccessible(button);
    }
    return nullptr;
}

// «в слове 1 буква», «2 буквы», «5 букв», «11 букв», «21 буква».
QString LettersIn(int count) {
    const int tens = count % 100;
    const int ones = count % 10;
    if (tens >= 11 && tens <= 14) {
        return QStringLiteral("%1 букв").arg(count);
    }
    if (ones == 1) {
        return QStringLiteral("%1 буква").arg(count);
    }
    if (ones >= 2 && ones <= 4) {
        return QStringLiteral("%1 буквы").arg(count);
    }
    return QStringLiteral("%1 букв").arg(count);
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    (void)installed;
}

TBoardView::TBoardView(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("BoardView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromUtf8(kBoardName));
}

void TBoardView::BoardChanged() {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(this);
    for (int i = 0; board != nullptr && i < 2; ++i) {
        QAccessibleEvent renamed(board->child(i), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void TBoardView::Announce(const QString& text) {
    announcement_ = text;
    if (!QAccessible::isActive()) {
        return;
    }
    // A screen reader speaks a notification as it appears.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(this);
    if (board != nullptr) {
        QAccessibleEvent shown(board->child(2), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

QString RoundStartNotice(const QString& hint, int slotCount) {
    QString said = hint.simplified();
    if (said.isEmpty()) {
        said = QStringLiteral("Подсказки нет");
    } else {
        said = QStringLiteral("Подсказка: ") + said;
    }
    // A hint that ends a sentence of its own keeps its sign.
    if (!QStringLiteral(".!?…").contains(said.back())) {
        said += QLatin1Char('.');
    }
    if (slotCount == 0) {
        return said + QStringLiteral(" В слове нет букв.");
    }
    return said + QStringLiteral(" В слове ") + LettersIn(slotCount) + QLatin1Char('.');
}

QString HitNotice(const QString& letter) {
    return QStringLiteral("%1 — есть: %2.").arg(letter, BoardTwinParts().wordRow);
}

QString MissNotice(const QString& letter) {
    const TBoardText board = BoardTwinParts();
    // The column has no row for the tenth miss, but the player hears it.
    QStringList letters = board.missedLetters;
    if (!letters.contains(letter.toLower())) {
        letters << letter.toLower();
    }
    QString said = QStringLiteral("%1 — промах. Промахи: %2 (%3 из %4)")
                       .arg(letter, letters.join(QStringLiteral(", ")))
                       .arg(board.missCount)
                       .arg(kMaxMisses);
    // How many more misses lose the round: the last of them is the one
    // that does.
    const int left = kMaxMisses - board.missCount;
    if (left == 1) {
        return said + QStringLiteral(". Следующий промах — и раунд проигран.");
    }
    if (left > 1) {
        const int tens = left % 100;
        const int units = left % 10;
        const bool few = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
        said += QStringLiteral(". Ещё %1 %2 — и раунд проигран")
                    .arg(left)
                    .arg(few ? QStringLiteral("промаха") : QStringLiteral("промахов"));
    }
    return said + QLatin1Char('.');
}
