// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology meets it. The board is drawn, not
// built of widgets, so a screen reader would find nothing of it: a stand-in
// widget carries it, with its word row and misses as lines of text where the
// board shows them (a screen reader's review reads them there), and a spoken
// notice of each round start and guess. The buttons are pressed through their
// actions as a click would press them, and no more: never past a modal box.
// None of it paints or takes input; without assistive technology it costs
// nothing.
#pragma once

#include <QString>
#include <QWidget>

// Installs, once, the interfaces for the application, the board stand-in and
// the buttons of every window that holds one. Before any control exists: an
// interface, once made, is kept.
void InstallAccessibility();

// Stands for the board: covers the window under every control, paints nothing
// and takes no input. Its interface is a canvas named «Игровое поле», described
// by the board's text twin.
class TBoardView : public QWidget {
    // For qobject_cast and findChild, which tell it from the window's other widgets.
    Q_OBJECT

  public:
    explicit TBoardView(QWidget* window);

    // The board's text changed: its lines are read anew.
    void BoardChanged();
    // Says `text` to a screen reader at once, unasked, as a notification.
    void Announce(const QString& text);
    // What was last announced.
    QString LastAnnouncement() const { return announcement_; }

  private:
    QString announcement_;
};

// What the window announces, in the words a player hears after each step.
// `hint` as shown, `slotCount` the word's length.
QString RoundStartNotice(const QString& hint, int slotCount);
// After a guess of `letter` (a capital, as on its key).
QString HitNotice(const QString& letter);
QString MissNotice(const QString& letter);
