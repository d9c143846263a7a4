// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <cstdlib>

namespace {

// The box's text label is centred across the box and centres its text.
bool TextCentred(const QMessageBox& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != box.text()) {
            continue;
        }
        const int middle = label->mapTo(&box, label->rect().center()).x();
        return (label->alignment() & Qt::AlignHCenter) != 0 &&
               std::abs(2 * middle - box.width()) <= 2;
    }
    return false;
}

}  // namespace

MessageAnswerer::MessageAnswerer() {
    // A box runs its own event loop, so the timer fires while it is open.
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            titles.push_back(box->windowTitle());
            texts.push_back(box->text());
            frames.push_back(box->frameGeometry());
            iconless = iconless && box->icon() == QMessageBox::NoIcon;
            centred = centred && TextCentred(*box);
            box->accept();
        }
    });
    timer_.start();
}
