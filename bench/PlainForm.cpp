// SPDX-License-Identifier: GPL-3.0-or-later
// The second floor for start-up: the game's window built straight in Qt
// Widgets, with none of the game's own code: the same three labels, the
// button, the yellow panel of 32 keys and one image of the board's size
// painted under them, at the same places and sizes.
#include "Version.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

class PlainForm : public QWidget {
  public:
    PlainForm() : board_(432, 257, QImage::Format_RGB32) {
        setWindowTitle(QStringLiteral("Тривуля"));
        setFixedSize(239, 257);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        setFont(font);
        setAutoFillBackground(true);
        board_.fill(palette().color(QPalette::Window));

        auto* hint = new QLabel(this);
        hint->setGeometry(4, 64, 237, 33);
        hint->setAlignment(Qt::AlignCenter);
        auto* credits = new QLabel(QStringLiteral("Игра в слова, 2026"), this);
        credits->setGeometry(54, 5, 120, 13);
        QPalette olive = credits->palette();
        olive.setColor(QPalette::WindowText, QColor(128, 128, 0));
        credits->setPalette(olive);
        auto* version =
            new QLabel(QStringLiteral("Версия %1").arg(QLatin1String(kProductVersion)), this);
        version->setGeometry(80, 112, 74, 16);
        QFont italic = font;
        italic.setPixelSize(13);
        italic.setItalic(true);
        version->setFont(italic);
        QPalette red = version->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        version->setPalette(red);
        auto* give = new QPushButton(QStringLiteral("Дать слово"), this);
        give->setGeometry(63, 22, 105, 25);

        auto* panel = new QFrame(this);
        panel->setGeometry(6, 127, 222, 121);
        panel->setAutoFillBackground(true);
        QPalette yellow = panel->palette();
        yellow.setColor(QPalette::Window, Qt::yellow);
        panel->setPalette(yellow);
        const QString letters = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        for (int i = 0; i < 32; ++i) {
            auto* key = new QToolButton(panel);
            key->setGeometry(14 + 24 * (i % 8), 12 + 24 * (i / 8), 25, 25);
            if (i < letters.size()) {
                key->setText(letters.mid(i, 1));
            }
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, board_);
    }

  private:
    QImage board_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PlainForm form;
    form.show();
    return app.exec();
}
