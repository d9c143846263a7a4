// SPDX-License-Identifier: GPL-3.0-or-later
// The application object and the program's entry.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

// Title, version and icon of the application; its title captions the main
// window's task bar entry and every message box.
void SetUpApplication();

// The application object. An exception that escapes an event, from wherever
// in the event loop, is shown in the standard error box and the loop goes on.
class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The standard error box under the application title, in the player's words:
// whether the game goes on and what to do, never the exception's own text.
// That text, after `where` (a handler's name, or empty), goes to standard
// error.
void ShowException(QWidget* parent, const QString& where, std::exception_ptr error,
                   bool gameGoesOn);

// The program's entry, once the application object exists: sets the
// application up, builds the main window with `createMainWindow`, shows it and
// runs the event loop until it closes. An exception that escapes, while the
// window is built or at any other time, is shown in the standard error box.
// Returns 0 in every case.
int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createMainWindow);
