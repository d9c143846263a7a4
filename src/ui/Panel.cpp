// SPDX-License-Identifier: GPL-3.0-or-later
#include "Panel.h"

#include <QChildEvent>
#include <QEvent>

// Each widget added to the panel gets the panel as its event filter, so input reaches a key only
// after the panel has let it through.
TPanel::TPanel(QWidget* parent) : QFrame(parent) {}

void TPanel::childEvent(QChildEvent* event) {
    QFrame::childEvent(event);
    // The child may still be under construction here: only what QObject itself knows can be asked
    // of it.
    if (event->added() && event->child()->isWidgetType()) {
        event->child()->installEventFilter(this);
    }
}

bool TPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_) {
        switch (event->type()) {
            // Everything that could press a key; hovering still shows as usual.
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                // True ends the delivery, so the key emits no click; a click() called from code
                // does not pass this way.
                return true;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
