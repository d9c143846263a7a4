// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Pictures.h"
#include "Version.h"

#include <QMessageBox>
#include <QWidget>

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
        ShowException(nullptr, QString(), std::current_exception());
        return false;
    }
}

void ShowException(QWidget* parent, const QString& where, std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("неизвестная ошибка");
    }
    if (!where.isEmpty()) {
        text = QStringLiteral("%1: %2").arg(where, text);
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createMainWindow) {
    try {
        SetUpApplication();
        const std::unique_ptr<QWidget> mainWindow = createMainWindow();
        mainWindow->show();
        QApplication::exec();
    } catch (...) {
        ShowException(nullptr, QString(), std::current_exception());
    }
    return 0;
}
