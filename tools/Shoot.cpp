// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a few moves on the real window and photographs the screen with
// ImageMagick's import, for the README. Run it under Xvfb with a window
// manager from a folder that holds a dictionary:
//
//   trivulya-shoot OUT.png [BOX.png]
//
// With BOX.png it then loses the round and photographs the window with the
// result's message box open over it.
#include "Application.h"
#include "Dictionary.h"
#include "Keyboard.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstring>

namespace {

QToolButton* KeyFor(const TForm1& form, unsigned char code) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (kKeys[i].code == code) {
            return form.SpeedButton(static_cast<int>(i));
        }
    }
    return nullptr;
}

bool InWord(unsigned char code) {
    return std::strchr(CurrentWord, static_cast<char>(code)) != nullptr;
}

// The screen's part under `area` (logical pixels; `ratio` device pixels
// each) into `file`.
bool Photograph(const QRect& logical, qreal ratio, const QString& file) {
    const QRect area(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                     QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
    return QProcess::execute(
               QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                QStringLiteral("%1x%2+%3+%4")
                    .arg(area.width())
                    .arg(area.height())
                    .arg(area.left())
                    .arg(area.top()),
                file}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    SetUpApplication();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: trivulya-shoot OUT.png [BOX.png]\n");
        return 2;
    }
    TForm1 form;
    form.move(20, 20);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    QTest::mouseClick(form.BitBtn1(), Qt::LeftButton);

    // Three letters of the word and three that are not in it: a game in its
    // middle, with hits in the row and misses on the gallows.
    int hits = 0;
    int misses = 0;
    for (const unsigned char code : {0xEE, 0xE0, 0xE5, 0xE8, 0xF2, 0xF0, 0xED, 0xF1, 0xEB, 0xEA,
                                     0xF9, 0xFA, 0xF4, 0xF6, 0xFD, 0xE6}) {
        const bool hit = InWord(code);
        if ((hit && hits == 3) || (!hit && misses == 3)) {
            continue;
        }
        QTest::mouseClick(KeyFor(form, code), Qt::LeftButton);
        (hit ? hits : misses) += 1;
    }
    QTest::qWait(300);
    bool ok =
        Photograph(form.frameGeometry(), form.devicePixelRatioF(), QString::fromLocal8Bit(argv[1]));
    if (argc == 2) {
        return ok ? 0 : 1;
    }

    // Lose the round: the result's box opens over the keys while the board
    // shows the full figure. Photograph it once the window manager drew it.
    bool shot = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || shot) {
            return;
        }
        shot = true;
        QTest::qWait(300);
        ok = Photograph(form.frameGeometry().united(box->frameGeometry()), form.devicePixelRatioF(),
                        QString::fromLocal8Bit(argv[2])) &&
             ok;
        box->accept();
    });
    watch.start();
    for (std::size_t i = 0; i < kKeys.size() && !shot; ++i) {
        QToolButton* key = form.SpeedButton(static_cast<int>(i));
        if (kKeys[i].code != 0 && key->isEnabled() && !InWord(kKeys[i].code)) {
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    return ok && shot ? 0 : 1;
}
