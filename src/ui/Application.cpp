// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Pictures.h"
#include "Version.h"

#include <QMessageBox>
#include <QWidget>

#include <iostream>
#include <new>

void SetUpApplication() {
    // The application name is the window's class on X11, and the desktop
    // file name its app_id on Wayland: both are the menu entry's id, so a
    // task bar shows the window under the entry and its icon.
    QApplication::setApplicationName(QString::fromLatin1(kApplicationId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    QApplication::setApplicationDisplayName(QStringLiteral("Тривуля"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QApplication::setWindowIcon(QIcon(Picture(QStringLiteral("trivulya.png"))));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Qt must not be unwound by an exception: this is the last frame that
    // can catch one before it would.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(nullptr, QString(), std::current_exception(), true);
        return false;
    }
}

namespace {

// The player reads what happened in her words and what to do; the
// exception's own text is for whoever reads the program's output.
const char* const kGoesOn =
    "Что-то пошло не так, но игра продолжается. Если это повторится, нажмите "
    "«Дать слово», чтобы начать новый раунд, или перезапустите игру.";
const char* const kEnded =
    "Что-то пошло не так, и игру пришлось закрыть. Запустите её снова; если это "
    "повторится, сообщите разработчикам.";
const char* const kNoMemoryGoesOn =
    "Игре не хватило памяти, но она продолжается. Закройте другие программы; если это "
    "повторится, перезапустите игру.";
const char* const kNoMemoryEnded =
    "Игре не хватило памяти, и её пришлось закрыть. Закройте другие программы и запустите "
    "игру снова.";

// The line for whoever reads the program's output: in the program's own
// form, with the handler and the exception's text for the developers.
void SayFailure(const std::string& place, const std::string& what) {
    std::cerr << "trivulya: ошибка: сбой в игре (" << place << what
              << "). Если это повторится, сообщите разработчикам и приложите эту строку.\n";
}

}  // namespace

void ShowException(QWidget* parent, const QString& where, std::exception_ptr error,
                   bool gameGoesOn) {
    const std::string place = where.isEmpty() ? std::string() : where.toStdString() + ": ";
    const char* text = gameGoesOn ? kGoesOn : kEnded;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc& e) {
        SayFailure(place, e.what());
        text = gameGoesOn ? kNoMemoryGoesOn : kNoMemoryEnded;
    } catch (const std::exception& e) {
        SayFailure(place, e.what());
    } catch (...) {
        SayFailure(place, "неизвестная ошибка");
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), QString::fromUtf8(text));
}

int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createMainWindow) {
    try {
        SetUpApplication();
        const std::unique_ptr<QWidget> mainWindow = createMainWindow();
        mainWindow->show();
        QApplication::exec();
    } catch (...) {
        ShowException(nullptr, QString(), std::current_exception(), false);
    }
    return 0;
}
