// SPDX-License-Identifier: GPL-3.0-or-later
// The first floor for start-up: a bare Qt Widgets window of the game's size
// that paints only its background.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(239, 257);
    window.show();
    return app.exec();
}
