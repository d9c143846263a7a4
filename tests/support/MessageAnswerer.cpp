#include "MessageAnswerer.h"

#include <QApplication>
#include <QMessageBox>

MessageAnswerer::MessageAnswerer() {
    // A box runs its own event loop, so the timer fires while it is open.
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            titles.push_back(box->windowTitle());
            texts.push_back(box->text());
            iconless = iconless && box->icon() == QMessageBox::NoIcon;
            box->accept();
        }
    });
    timer_.start();
}
