// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt Widgets window of the game's size that
// quits as soon as it is shown.
#include "Board.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(kNarrowWindowWidth, kBoardHeight);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
