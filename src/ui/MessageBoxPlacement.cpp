// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxPlacement.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

bool PlaceOverKeys(QMessageBox& box, const QWidget& panel) {
    // Qt 6.4's QMessageBox has no public way to align its text or to widen
    // itself: its label sits in the second column of a private grid, beside
    // an empty icon column, and only its private object name finds it. So
    // the label is taken by that name and spread across every column, where
    // centring its text centres it in the box. Should Qt change that layout,
    // this returns false and the window test of message boxes fails.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const bool laidOut = grid != nullptr && text != nullptr && grid->indexOf(text) >= 0;
    if (laidOut) {
        grid->removeWidget(text);
        grid->addWidget(text, 0, 0, 1, grid->columnCount());
        text->setAlignment(Qt::AlignCenter);
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(panel.width() - margins.left() - margins.right(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    // A window's position is that of its frame: the title bar starts at the
    // panel's top.
    box.move(panel.mapToGlobal(QPoint(0, 0)));
    return laidOut;
}
