// Plays a few moves on the real window and photographs the screen with
// ImageMagick's import, for the README. Run it under Xvfb from a folder that
// holds a dictionary: trivulya-shoot OUT.png
#include "Application.h"
#include "Dictionary.h"
#include "Keyboard.h"
#include "Unit1.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: trivulya-shoot OUT.png\n");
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
        const bool hit = std::strchr(CurrentWord, static_cast<char>(code)) != nullptr;
        if ((hit && hits == 3) || (!hit && misses == 3)) {
            continue;
        }
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            if (kKeys[i].code == code) {
                QTest::mouseClick(form.SpeedButton(static_cast<int>(i)), Qt::LeftButton);
            }
        }
        (hit ? hits : misses) += 1;
    }
    QTest::qWait(300);
    const int status = QProcess::execute(
        QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
         QStringLiteral("%1x%2+20+20")
             .arg(form.frameGeometry().width())
             .arg(form.frameGeometry().height()),
         QString::fromLocal8Bit(argv[1])});
    return status == 0 ? 0 : 1;
}
