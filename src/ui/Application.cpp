#include "Application.h"

#include "Version.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication() {
    Q_INIT_RESOURCE(pictures);
    QApplication::setApplicationName(QStringLiteral("trivulya"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тривуля"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProductVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trivulya.png")));
}
