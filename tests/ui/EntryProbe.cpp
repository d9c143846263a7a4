// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry and application object around a main window that
// throws, for the whole-process tests of WindowTest:
//
//   entry_probe build [memory]   the window's construction throws
//   entry_probe loop [memory]    an event outside any handler throws
//
// With "memory" the exception is std::bad_alloc, else a runtime error.
//
// Every message box is answered at once and reported on standard output as
// "title|text", one line each. Once a box is answered, the event loop, if it
// still runs, says so ("цикл продолжается") and closes the window.
#include "Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const bool failBuilding = argc > 1 && std::strcmp(argv[1], "build") == 0;
    const bool outOfMemory = argc > 2 && std::strcmp(argv[2], "memory") == 0;
    const auto fail = [outOfMemory](const char* what) {
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        throw std::runtime_error(what);
    };

    QTimer answerer;
    answerer.setInterval(1);
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("%s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
            std::fflush(stdout);
            box->accept();
            QTimer::singleShot(0, [] {
                std::printf("цикл продолжается\n");
                std::fflush(stdout);
                QApplication::closeAllWindows();
            });
        }
    });
    answerer.start();

    return RunApplication([failBuilding, fail]() -> std::unique_ptr<QWidget> {
        if (failBuilding) {
            fail("окно не построено");
        }
        QTimer::singleShot(0, [fail] { fail("сбой в цикле событий"); });
        return std::make_unique<QWidget>();
    });
}
