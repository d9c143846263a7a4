// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons as a desktop shows them: the small sizes crisp pixel art,
// the large ones smoothly drawn and the same picture as the SVG, which is
// rendered here by Qt's own SVG renderer, not by the script that drew them.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

QString IconPath(int size) {
    return QStringLiteral(TRIVULYA_ICON_THEME "/%1x%1/apps/trivulya.png").arg(size);
}

QImage LoadIcon(int size) {
    QImage icon(IconPath(size));
    EXPECT_FALSE(icon.isNull()) << IconPath(size).toStdString();
    EXPECT_EQ(icon.size(), QSize(size, size));
    return icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage RenderSvg(int size) {
    QSvgRenderer svg(QStringLiteral(TRIVULYA_ICON_THEME "/scalable/apps/trivulya.svg"));
    EXPECT_TRUE(svg.isValid());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// The largest difference of a premultiplied channel, alpha included.
int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

const std::set<QRgb> kVgaColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

class SmallIcon : public testing::TestWithParam<int> {};

// Every pixel is either clear or one of the window icon's 16 colours, fully
// opaque: nothing blurred by scaling.
TEST_P(SmallIcon, IsCrispPixelArt) {
    const QImage icon = LoadIcon(GetParam());
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            ++opaque;
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            ASSERT_TRUE(kVgaColours.count(pixel | 0xff000000u))
                << x << "," << y << ": " << QColor(pixel).name().toStdString();
        }
    }
    EXPECT_GT(opaque, GetParam() * GetParam() / 4) << "next to nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallIcon, testing::Values(16, 22, 24, 32));

class DrawnIcon : public testing::TestWithParam<int> {};

TEST_P(DrawnIcon, IsTheSvgWithSmoothEdges) {
    const int size = GetParam();
    const QImage icon = LoadIcon(size);
    const QImage svg = RenderSvg(size);
    int blended = 0;
    int apart = 0;
    long total = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            blended += alpha > 0 && alpha < 255 ? 1 : 0;
            const int difference = Difference(icon.pixel(x, y), svg.pixel(x, y));
            total += difference;
            // Two renderers smooth an edge pixel a little differently; a
            // shape missing, moved or recoloured differs by far more.
            apart += difference > 96 ? 1 : 0;
        }
    }
    EXPECT_GT(blended, size) << "edges are not smoothed";
    EXPECT_LE(apart, size * size / 200) << "pixels far from the SVG's";
    EXPECT_LE(total / (size * size), 2) << "mean difference from the SVG";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawnIcon, testing::Values(48, 64, 128, 256));

}  // namespace
