// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas primitives, the colours, the font helpers.
#include "Graphics.h"
#include "ImageChecks.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// Draws lines, ellipses and text through a TCanvas into small in-memory images, then reads single
// pixels or whole colour sets back as hex strings. The fixture gives each of its tests a fresh 200
// by 120 image and a canvas that draws into it, while the colour and font tests call the helpers
// directly. Tests that draw twice into the fixture's image either use separate areas or refill it
// in between, so an earlier picture cannot satisfy a later check.
const QColor kBackground(0, 128, 255);  // none of the colours drawn below

class CanvasTest : public testing::Test {
  protected:
    CanvasTest()
        : image_(NewCanvasImage(200, 120, 1, kBackground)),
          canvas_(&image_, WindowFont(11), DistinctPalette()) {}

    // The dereference is valid because the fixture hands its canvas a real image; a canvas built
    // on nullptr returns nullptr here.
    const QImage& Image() { return *canvas_.Image(); }

    // Must stay declared before canvas_, which takes its address: members are built in this order
    // and destroyed in reverse, so the image outlives the canvas and its flushing destructor.
    QImage image_;
    TCanvas canvas_;
};

TEST(Colours, FixedColoursAreExact) {
    const QPalette palette = DistinctPalette();
    EXPECT_EQ(Hex(clBlack, palette), "#000000");
    EXPECT_EQ(Hex(clWhite, palette), "#ffffff");
    EXPECT_EQ(Hex(clRed, palette), "#ff0000");
    EXPECT_EQ(Hex(clYellow, palette), "#ffff00");
    EXPECT_EQ(Hex(clOlive, palette), "#808000");
}

TEST(Colours, SystemColoursComeFromThePalette) {
    const QPalette palette = DistinctPalette();
    EXPECT_EQ(Hex(clBtnFace, palette), Hex(palette.color(QPalette::Button)));
    EXPECT_EQ(Hex(clMenu, palette), Hex(palette.color(QPalette::Window)));
    EXPECT_EQ(Hex(clWindowText, palette), Hex(palette.color(QPalette::WindowText)));
    // The checks above compare two lookups in one palette and would pass for whatever colour it
    // held; this literal pins the value itself.
    EXPECT_EQ(Hex(clBtnFace, palette), "#d4d0c8");
}

TEST(Fonts, PointsAreConvertedAt96Dpi) {
    // At 96 dpi a point is 96/72 of a pixel, rounded to the nearest whole one: 15 gives exactly
    // 20, 8 gives 10.67 and so 11, 10 gives 13.33 and so 13.
    EXPECT_EQ(PixelsForPoints(15), 20);
    EXPECT_EQ(PixelsForPoints(8), 11);
    EXPECT_EQ(PixelsForPoints(12), 16);
    EXPECT_EQ(PixelsForPoints(10), 13);
    EXPECT_EQ(PixelsForPoints(0), 0);
}

TEST(Fonts, WindowFontHasThePixelHeightAndASansFace) {
    const QFont font = WindowFont(11);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.italic());
    // QFontInfo reports the font Qt actually matched, whereas font.pixelSize() only repeats what
    // was requested.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    // The family depends on what the machine has installed, so without it only the sans-serif hint
    // can be checked.
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        EXPECT_EQ(font.family(), QStringLiteral("MS Sans Serif"));
    } else {
        EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    }
    const QFont italic = WindowFont(13, true);
    EXPECT_EQ(italic.pixelSize(), 13);
    EXPECT_TRUE(italic.italic());
}

TEST_F(CanvasTest, EllipseTakesAnyTwoOppositeCorners) {
    canvas_.Pen.Color = clBlack;
    canvas_.Pen.Width = 3;
    canvas_.Brush.Color = clYellow;
    canvas_.Ellipse(30, 10, 70, 50);
    // A deep copy, because Image() refers to the live picture, which is refilled and redrawn
    // below.
    const QImage reference = Image().copy();
    EXPECT_EQ(At(reference, 50, 30), "#ffff00") << "the fill, in the middle";
    EXPECT_EQ(At(reference, 30, 30), "#000000") << "the outline, on the left";
    EXPECT_EQ(At(reference, 50, 10), "#000000") << "the outline, at the top";
    EXPECT_EQ(At(reference, 20, 30), Hex(kBackground)) << "outside the box";

    // The same box with x swapped, with y swapped, and with both swapped.
    const int corners[][4] = {{70, 10, 30, 50}, {30, 50, 70, 10}, {70, 50, 30, 10}};
    for (const auto& c : corners) {
        // Without the refill, a call that drew nothing would leave the previous ellipse standing
        // and still pass.
        image_.fill(kBackground);
        canvas_.Ellipse(c[0], c[1], c[2], c[3]);
        EXPECT_TRUE(Image() == reference)
            << "corners (" << c[0] << "," << c[1] << ") and (" << c[2] << "," << c[3] << ")";
    }
}

TEST_F(CanvasTest, EllipseOfTheGallowsEyeSwappedCorners) {
    // The figure's right eye is given as (370,55) and (365,60): the box
    // (365,55)-(370,60), a small yellow-filled circle outlined in black.
    QImage big = NewCanvasImage(400, 100, 1, kBackground);
    // This test needs its own canvas, since x = 370 lies beyond the fixture's 200-pixel width.
    TCanvas canvas(&big, WindowFont(11), DistinctPalette());
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 2;
    canvas.Brush.Color = clYellow;
    canvas.Ellipse(370, 55, 365, 60);
    const QImage& image = *canvas.Image();
    EXPECT_EQ(At(image, 367, 57), "#ffff00");
    EXPECT_EQ(At(image, 365, 57), "#000000");
    EXPECT_EQ(At(image, 369, 57), "#000000");
    EXPECT_EQ(At(image, 360, 57), Hex(kBackground));
}

TEST_F(CanvasTest, PenPositionCarriesFromLineToToLineTo) {
    canvas_.Pen.Color = clRed;
    canvas_.Pen.Width = 3;
    canvas_.MoveTo(10, 10);
    canvas_.LineTo(60, 10);
    canvas_.LineTo(60, 60);   // from (60,10), where the last line ended
    canvas_.MoveTo(100, 10);  // moves without drawing
    canvas_.LineTo(100, 60);
    const QImage& image = Image();
    EXPECT_EQ(At(image, 35, 10), "#ff0000");
    EXPECT_EQ(At(image, 60, 35), "#ff0000");
    EXPECT_EQ(At(image, 100, 35), "#ff0000");
    // (35,35) is the midpoint between (10,10) and (60,60), where the second line would pass if it
    // began at the first MoveTo point.
    EXPECT_EQ(At(image, 35, 35), Hex(kBackground)) << "no line back from the start";
    // (80,35) is halfway from (60,60) to (100,10), the path a drawing MoveTo would take.
    EXPECT_EQ(At(image, 80, 35), Hex(kBackground)) << "MoveTo draws nothing";
    EXPECT_EQ(At(image, 80, 10), Hex(kBackground));
}

TEST_F(CanvasTest, SettingsPersistBetweenCalls) {
    canvas_.Pen.Color = clBlack;
    canvas_.Pen.Width = 9;
    canvas_.MoveTo(20, 20);
    canvas_.LineTo(180, 20);
    canvas_.Flush();  // a new painter must still get the same pen
    canvas_.MoveTo(20, 80);
    canvas_.LineTo(180, 80);
    const QImage& image = Image();
    // A 9-pixel pen reaches about 4 pixels either side of its centre, so 3 away is inside the line
    // and 8 away is clear of it.
    for (int y : {17, 20, 23, 77, 80, 83})
        EXPECT_EQ(At(image, 100, y), "#000000") << "y " << y;
    for (int y : {12, 28, 72, 88})
        EXPECT_EQ(At(image, 100, y), Hex(kBackground)) << "y " << y;
}

TEST_F(CanvasTest, WideLinesHaveRoundEnds) {
    canvas_.Pen.Color = clBlack;
    canvas_.Pen.Width = 15;
    canvas_.MoveTo(50, 60);
    canvas_.LineTo(150, 60);
    const QImage& image = Image();
    EXPECT_EQ(At(image, 45, 60), "#000000") << "the cap reaches half the width beyond the end";
    EXPECT_EQ(At(image, 155, 60), "#000000");
    // The point is 6 left of and 6 above the line's end, about 8.5 away. That is outside a round
    // cap of radius 7.5 but inside a square one.
    EXPECT_EQ(At(image, 44, 54), Hex(kBackground)) << "a round cap has no corners";
    EXPECT_EQ(At(image, 156, 66), Hex(kBackground));
}

TEST_F(CanvasTest, TextOutHasAnOpaqueBackgroundFromItsTopLeftCorner) {
    canvas_.Brush.Color = clYellow;
    canvas_.Font.Color = clRed;
    canvas_.Font.Size = 15;
    // Spaces have no ink, so whatever appears is the background cell alone.
    canvas_.TextOut(20, 30, "    ");
    const QImage& spaces = Image();
    EXPECT_EQ(At(spaces, 21, 31), "#ffff00") << "just inside the top-left corner";
    EXPECT_EQ(At(spaces, 30, 40), "#ffff00");
    EXPECT_EQ(At(spaces, 19, 40), Hex(kBackground)) << "left of x";
    EXPECT_EQ(At(spaces, 30, 29), Hex(kBackground)) << "above y";
    EXPECT_EQ(ColoursIn(spaces, QRect(20, 30, 10, 15)), std::set<std::string>{"#ffff00"});

    image_.fill(kBackground);
    canvas_.TextOut(20, 30, "\xC6\xC6");  // ЖЖ
    const QImage& letters = Image();
    const std::set<std::string> colours = Colours(letters);
    // Comparing the whole set means that a single antialiased pixel, being a mix of two colours,
    // fails the test.
    EXPECT_EQ(colours, (std::set<std::string>{Hex(kBackground), "#ff0000", "#ffff00"}))
        << "font colour on brush colour, with no blended edges";
    // Nothing above or left of the corner.
    EXPECT_EQ(ColoursIn(letters, QRect(0, 0, 200, 30)), std::set<std::string>{Hex(kBackground)});
    EXPECT_EQ(ColoursIn(letters, QRect(0, 0, 20, 120)), std::set<std::string>{Hex(kBackground)});
    // The 20-pixel font's cell covers at least 20 rows.
    EXPECT_EQ(At(letters, 21, 49), "#ffff00");
}

TEST_F(CanvasTest, TextOutDrawsTheConvertedTextInTheWindowFace) {
    canvas_.Brush.Color = clWhite;
    canvas_.Font.Color = clBlack;
    canvas_.Font.Size = 15;
    canvas_.TextOut(10, 10, "\xE6\xB8");  // жё
    const QImage drawn = Image().copy();

    // The same text drawn straight with Qt.
    QImage expected = NewCanvasImage(200, 120, 1, kBackground);
    QFont font = WindowFont(11);
    // 20 pixels is what PixelsForPoints(15) gives, matching the Font.Size set above.
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString text = QStringLiteral(u"жё");
    const QFontMetrics metrics(font);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(10, 10, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline while TextOut takes the top of the cell, hence the added ascent.
    painter.drawText(10, 10 + metrics.ascent(), text);
    painter.end();
    EXPECT_TRUE(drawn == expected);
}

TEST_F(CanvasTest, FontSizeAndColourChangesTakeEffect) {
    canvas_.Brush.Color = clWhite;
    canvas_.Font.Color = clBlack;
    canvas_.Font.Size = 8;
    canvas_.TextOut(10, 10, "\xC6");
    // A strip of bare background beside the letter, used below to measure the cell height without
    // glyph ink getting in the way.
    canvas_.TextOut(100, 10, "  ");
    canvas_.Font.Size = 15;
    canvas_.Font.Color = clBtnFace;
    canvas_.TextOut(10, 60, "\xC6");
    canvas_.TextOut(100, 60, "  ");
    const QImage& image = Image();
    // Both regions stop at x = 90, which keeps the strips of spaces out, and they split at y = 50
    // between the two sizes.
    const auto small = ColoursIn(image, QRect(0, 0, 90, 50));
    const auto large = ColoursIn(image, QRect(0, 50, 90, 70));
    EXPECT_TRUE(Contains(small, "#000000"));
    EXPECT_TRUE(Contains(large, Hex(clBtnFace, canvas_.Palette())));
    EXPECT_FALSE(Contains(large, "#000000"));
    // The 11-pixel font's cell is shorter than the 20-pixel one's.
    EXPECT_EQ(At(image, 101, 10 + 12), "#ffffff");
    // The same offset of 18 rows is past the small cell here and still inside the large one in the
    // next check.
    EXPECT_EQ(At(image, 101, 10 + 18), Hex(kBackground));
    EXPECT_EQ(At(image, 101, 60 + 18), "#ffffff");
}

TEST_F(CanvasTest, OnChangeIsCalledOncePerFlushCycle) {
    int changes = 0;
    canvas_.OnChange = [&] { ++changes; };
    canvas_.MoveTo(0, 0);
    EXPECT_EQ(changes, 0) << "moving the pen changes nothing";
    canvas_.LineTo(10, 10);
    canvas_.LineTo(20, 10);
    canvas_.Ellipse(30, 30, 40, 40);
    canvas_.TextOut(50, 50, "a");
    // Four drawing calls give one notification: the first one after a flush reports, and the rest
    // stay silent until the next flush.
    EXPECT_EQ(changes, 1);
    canvas_.Flush();
    canvas_.Flush();
    // Flushing does not notify by itself, whether or not anything was drawn since the last flush.
    EXPECT_EQ(changes, 1);
    canvas_.LineTo(30, 10);
    EXPECT_EQ(changes, 2);
}

TEST(CanvasWithoutImage, DrawsNowhereHarmlessly) {
    TCanvas canvas(nullptr, WindowFont(11), DistinctPalette());
    // The test passes if these calls return normally and the canvas still reports no image.
    canvas.MoveTo(10, 10);
    canvas.LineTo(0, 0);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.Image(), nullptr);
}

TEST_F(CanvasTest, DevicePixelRatioTwoGivesTheSamePictureAtTwiceTheSize) {
    // Shared by both canvases so that they receive identical calls in logical coordinates; only
    // the images' pixel ratio differs.
    auto draw = [](TCanvas& canvas) {
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 6;
        canvas.MoveTo(10, 10);
        canvas.LineTo(100, 10);
        canvas.Pen.Width = 2;
        canvas.Brush.Color = clRed;
        canvas.Ellipse(120, 20, 180, 80);
        canvas.Brush.Color = clYellow;
        canvas.Font.Color = clBlack;
        canvas.Font.Size = 15;
        canvas.TextOut(10, 60, "    ");
    };
    QImage single = NewCanvasImage(200, 120, 1, kBackground);
    QImage twice = NewCanvasImage(200, 120, 2, kBackground);
    {
        TCanvas a(&single, WindowFont(11), DistinctPalette());
        TCanvas b(&twice, WindowFont(11), DistinctPalette());
        draw(a);
        draw(b);
    }  // the destructors flush
    EXPECT_EQ(twice.size(), single.size() * 2);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    // In order: the line, the ellipse's fill, its left outline, the text background, and two
    // untouched spots.
    const int points[][2] = {{50, 10}, {150, 50}, {120, 50}, {20, 70}, {50, 30}, {190, 110}};
    for (const auto& p : points) {
        const std::string expected = At(single, p[0], p[1]);
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                // QImage::pixel takes device coordinates, so logical (50,10) covers the four
                // pixels from (100,20) to (101,21), and all four must match.
                EXPECT_EQ(Hex(twice.pixel(2 * p[0] + dx, 2 * p[1] + dy)), expected)
                    << "logical (" << p[0] << "," << p[1] << ")";
            }
        }
    }
    // Equal sets also show that the doubled picture gained no blended edge colours.
    EXPECT_EQ(Colours(twice), Colours(single));
    // A 6-pixel line is 12 device pixels thick.
    EXPECT_EQ(Hex(twice.pixel(100, 20 - 5)), "#000000");
    // Device x = 100 is logical 50, on the line. Its centre, logical y = 10, falls at device 20,
    // so with 6 device pixels on each side rows 15 and 25 are both inside.
    EXPECT_EQ(Hex(twice.pixel(100, 20 + 5)), "#000000");
}

}  // namespace
