#include "Application.h"

#include "Pictures.h"
#include "Version.h"

#include <QApplication>

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("trivulya"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тривуля"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QApplication::setWindowIcon(QIcon(Picture(QStringLiteral("trivulya.png"))));
}
