// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs of the "Дать слово" button and the exit key on a screen of the
// scale factor the program runs at (CTest runs it at each density the glyphs
// are drawn for): the button shows the image drawn for that density pixel for
// pixel, so no pixel of the glyph is a blend of two colours, which is what
// scaling a 16-pixel image up or down gives.
#include "Keyboard.h"
#include "Pictures.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The exit key, SpeedButton32: row 3, column 7 of the keyboard, the last of its 32 keys.
constexpr int kExitKeyAt = 31;

enum class Button { kGiveWord, kExit };

// The widget as the screen shows it, at the screen's ratio. (Rendering into
// an image of another ratio proves nothing: the style picks the icon's image
// by the window's ratio, not the painter's.)
QImage Render(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// An icon with nothing to show at every density, so that the button keeps
// the layout it has with its glyph.
QIcon TransparentIcon(const QSize& logicalSize) {
    QIcon icon;
    for (const TGlyphDensity& density : kGlyphDensities) {
        QPixmap pixmap(logicalSize * density.ratio);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(density.ratio);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Disabled);
    }
    return icon;
}

struct Shot {
    QImage image;
    QImage background;  // the same button with a transparent glyph
};

Shot Photograph(QAbstractButton* button) {
    Shot shot;
    shot.image = Render(button);
    const QIcon glyph = button->icon();
    button->setIcon(TransparentIcon(button->iconSize()));
    shot.background = Render(button);
    button->setIcon(glyph);
    return shot;
}

// The smallest rectangle holding every pixel where the two images differ.
QRect Differences(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QRect Opaque(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

std::string Hex(QRgb rgb) {
    return QString::number(rgb, 16).toStdString();
}

class GlyphTest : public testing::TestWithParam<std::tuple<Button, bool>> {};

TEST_P(GlyphTest, IsTheImageDrawnForTheScreenDensityWithoutBlendedPixels) {
    const auto [which, enabled] = GetParam();
    TForm1 form;
    form.EnableKeyPanel();
    QAbstractButton* button = which == Button::kGiveWord
                                  ? static_cast<QAbstractButton*>(form.BitBtn1())
                                  : static_cast<QAbstractButton*>(form.SpeedButton(kExitKeyAt));
    button->setEnabled(enabled);

    const qreal ratio = button->devicePixelRatioF();
    bool factorGiven = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&factorGiven);
    if (factorGiven) {
        // Else a Qt that ignored the factor would test ratio 1 every time.
        ASSERT_DOUBLE_EQ(ratio, factor);
    }
    const auto* density =
        std::find_if(kGlyphDensities.begin(), kGlyphDensities.end(),
                     [ratio](const TGlyphDensity& d) { return qFuzzyCompare(d.ratio, ratio); });
    ASSERT_NE(density, kGlyphDensities.end()) << "no glyph is drawn for ratio " << ratio;

    const QString name = QString::fromLatin1(which == Button::kGiveWord ? "hand" : "door") +
                         QString::fromLatin1(enabled ? "" : "-disabled") +
                         QLatin1String(density->suffix) + QStringLiteral(".png");
    const QImage glyph = Picture(name).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(glyph.size(), QSize(16, 16) * ratio) << name.toStdString();

    const Shot shot = Photograph(button);
    const QRect drawn = Differences(shot.image, shot.background);
    const QRect opaque = Opaque(glyph);
    ASSERT_FALSE(drawn.isEmpty()) << "no glyph on the button";
    // Scaled, the glyph would cover another area (or the same one in other
    // pixels, which the loop below finds).
    ASSERT_EQ(drawn.size(), opaque.size()) << name.toStdString();

    const QPoint offset = drawn.topLeft() - opaque.topLeft();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QPoint at = QPoint(x, y) + offset;
            const QRgb source = glyph.pixel(x, y);
            const QRgb want = qAlpha(source) == 255 ? source : shot.background.pixel(at);
            const QRgb got = shot.image.pixel(at);
            if (got != want && wrong++ == 0) {
                first = "at glyph pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + Hex(got) + " instead of " + Hex(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << name.toStdString() << ", first " << first;
}

std::string CaseName(const testing::TestParamInfo<GlyphTest::ParamType>& info) {
    const auto [which, enabled] = info.param;
    return std::string(which == Button::kGiveWord ? "Hand" : "Door") +
           (enabled ? "Enabled" : "Disabled");
}

INSTANTIATE_TEST_SUITE_P(Buttons, GlyphTest,
                         testing::Combine(testing::Values(Button::kGiveWord, Button::kExit),
                                          testing::Bool()),
                         CaseName);

}  // namespace
