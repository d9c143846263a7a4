// SPDX-License-Identifier: GPL-3.0-or-later
// The gallows figure, the word row and the miss column, drawn on a canvas over
// a plain image that starts in the window colour (clMenu).
#include "Board.h"
#include "ImageChecks.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The drawing's own values: the erase code and the two blanks of the miss
// column.
constexpr int kErase = 15;
constexpr char kFiveSpaces[] = "     ";
constexpr char kSevenSpaces[] = "       ";

class BoardTest : public testing::Test {
  protected:
    explicit BoardTest(const QPalette& palette = DistinctPalette(), qreal ratio = 1)
        : image_(NewCanvasImage(kBoardWidth, kBoardHeight, ratio, ColorOf(clMenu, palette))),
          canvas_(&image_, WindowFont(11), palette) {
        AttachBoard(&canvas_, [this](int width) { widths_.push_back(width); });
    }
    ~BoardTest() override { AttachBoard(nullptr, nullptr); }

    const QImage& Image() { return *canvas_.Image(); }
    std::string Menu() const { return Hex(clMenu, canvas_.Palette()); }
    std::string BtnFace() const { return Hex(clBtnFace, canvas_.Palette()); }

    QImage image_;
    TCanvas canvas_;
    std::vector<int> widths_;
};

// ---------------------------------------------------------------------------
// The gallows figure

// The figure as the game defines it, element by element in drawing order.
// Written from the drawing itself, not from the board's code: the test holds
// the board to it pixel by pixel.
struct Shape {
    const char* name;
    int stage;
    enum Kind { kLine, kEllipse } kind;
    TColor pen;
    int width;
    TColor fill;   // ellipses only
    QPointF a, b;  // a line's two ends; an ellipse's box, by two opposite corners
};

const Shape kFigure[] = {
    {"post", 1, Shape::kLine, clBlack, 9, 0, {270, 20}, {270, 230}},
    {"base", 1, Shape::kLine, clBlack, 15, 0, {250, 230}, {290, 230}},
    {"beam", 2, Shape::kLine, clBlack, 9, 0, {270, 20}, {360, 20}},
    {"brace", 3, Shape::kLine, clBlack, 6, 0, {320, 20}, {270, 60}},
    {"rope", 4, Shape::kLine, clWhite, 3, 0, {360, 25}, {360, 50}},
    {"head", 5, Shape::kEllipse, clYellow, 2, clYellow, {345, 50}, {375, 80}},
    {"left eye", 5, Shape::kEllipse, clBlack, 2, clYellow, {350, 55}, {355, 60}},
    {"right eye", 5, Shape::kEllipse, clBlack, 2, clYellow, {370, 55}, {365, 60}},
    {"mouth", 5, Shape::kLine, clBlack, 2, 0, {350, 70}, {370, 70}},
    {"body", 6, Shape::kEllipse, clRed, 2, clRed, {345, 80}, {375, 140}},
    {"arm to the left", 7, Shape::kLine, clRed, 6, 0, {355, 82}, {320, 125}},
    {"arm to the right", 8, Shape::kLine, clRed, 6, 0, {365, 82}, {400, 125}},
    {"leg to the right", 9, Shape::kLine, clRed, 6, 0, {365, 137}, {400, 190}},
    {"leg to the left", 10, Shape::kLine, clRed, 6, 0, {355, 137}, {320, 190}},
};

double Distance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// The canvas draws an ellipse inscribed in its box without the box's right
// and bottom edges, that is in [left, right) x [top, bottom) as pixel areas.
QRectF EllipseBox(const Shape& s) {
    return QRectF(s.a, s.b).normalized();
}

// How far `p` lies from the outline of the ellipse in `box`, and whether it
// lies inside it: the outline followed as a fine polygon.
double DistanceToOutline(QPointF p, const QRectF& box, bool* inside) {
    const QPointF c = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    const double nx = (p.x() - c.x()) / rx;
    const double ny = (p.y() - c.y()) / ry;
    *inside = nx * nx + ny * ny < 1;
    constexpr int kSteps = 720;
    double best = 1e9;
    QPointF previous(c.x() + rx, c.y());
    for (int i = 1; i <= kSteps; ++i) {
        const double angle = 2 * M_PI * i / kSteps;
        const QPointF next(c.x() + rx * std::cos(angle), c.y() + ry * std::sin(angle));
        best = std::min(best, Distance(p, previous, next));
        previous = next;
    }
    return best;
}

// What one shape does at `p`: nothing, its pen colour, its fill, or unsure
// (within `margin` of an edge, where rounding decides).
enum class Cover { kNone, kPen, kFill, kEdge };

Cover CoverAt(const Shape& s, QPointF p, double margin) {
    const double half = s.width / 2.0;
    const double reach = half + margin + 1;
    if (!QRectF(s.a, s.b).normalized().adjusted(-reach, -reach, reach, reach).contains(p))
        return Cover::kNone;
    double d = 0;
    bool inside = false;
    if (s.kind == Shape::kLine) {
        // Wide lines have round ends.
        d = Distance(p, s.a, s.b);
    } else {
        d = DistanceToOutline(p, EllipseBox(s), &inside);
    }
    if (d <= half - margin)
        return Cover::kPen;
    if (d < half + margin)
        return Cover::kEdge;
    return inside ? Cover::kFill : Cover::kNone;
}

// The colour the figure of `stage` has at `p`, on a board of `background`,
// and the shape that gives it; nullopt where an edge makes it unsure.
struct Expected {
    TColor colour;
    const Shape* shape;  // nullptr: the background
};

std::optional<Expected> ExpectedAt(int stage, QPointF p, TColor background, double margin) {
    const bool erase = stage == kErase;
    std::optional<Expected> result = Expected{background, nullptr};
    for (const Shape& s : kFigure) {
        if (stage < s.stage)
            continue;
        switch (CoverAt(s, p, margin)) {
            case Cover::kNone:
                break;
            case Cover::kPen:
                result = Expected{erase ? clBtnFace : s.pen, &s};
                break;
            case Cover::kFill:
                result = Expected{erase ? clBtnFace : s.fill, &s};
                break;
            case Cover::kEdge:
                result.reset();
                break;
        }
    }
    return result;
}

// The part of a shape nearest `p`, to name in a failure: a line's end or its
// side, an ellipse's box.
std::string NearestPart(QPointF p) {
    const Shape* nearest = nullptr;
    double best = 1e9;
    for (const Shape& s : kFigure) {
        bool inside = false;
        const double d = s.kind == Shape::kLine ? Distance(p, s.a, s.b) - s.width / 2.0
                                                : DistanceToOutline(p, EllipseBox(s), &inside);
        if (std::abs(d) < best) {
            best = std::abs(d);
            nearest = &s;
        }
    }
    std::ostringstream out;
    out << nearest->name;
    if (nearest->kind == Shape::kLine) {
        for (QPointF end : {nearest->a, nearest->b}) {
            if (QLineF(p, end).length() <= nearest->width / 2.0 + 3)
                out << ", its end (" << end.x() << "," << end.y() << ")";
        }
    } else {
        const QRectF box = EllipseBox(*nearest);
        out << ", its box (" << box.left() << "," << box.top() << ")-(" << box.right() << ","
            << box.bottom() << ")";
    }
    return out.str();
}

struct FigureCase {
    int stage;
    qreal ratio;
};

void PrintTo(const FigureCase& c, std::ostream* out) {
    *out << "stage " << c.stage << " at ratio " << c.ratio;
}

class GallowsFigure : public testing::TestWithParam<FigureCase> {};

// Every pixel of the board is held to the figure of the table: each line's
// body and both its round ends, each ellipse's fill and outline within its
// box, what covers what, and the window colour everywhere else. Only pixels
// within half a device pixel of an edge are left out, so an end or a box
// moved by a pixel or two fails.
TEST_P(GallowsFigure, EveryLineEndAndEveryBoxIsWhereTheTablePutsIt) {
    const auto [stage, ratio] = GetParam();
    const QPalette palette = DistinctPalette();
    QImage image = NewCanvasImage(kBoardWidth, kBoardHeight, ratio, ColorOf(clMenu, palette));
    TCanvas canvas(&image, WindowFont(11), palette);
    AttachBoard(&canvas, nullptr);
    DrawGallows(stage);
    canvas.Flush();
    AttachBoard(nullptr, nullptr);

    const double margin = 0.5 / ratio;
    std::map<const Shape*, int> sure;  // pixels each shape is sure to colour
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF centre((x + 0.5) / ratio, (y + 0.5) / ratio);
            const std::optional<Expected> expected = ExpectedAt(stage, centre, clMenu, margin);
            if (!expected)
                continue;
            ++sure[expected->shape];
            const QRgb want = ColorOf(expected->colour, palette).rgb() | 0xFF000000u;
            const QRgb got = image.pixel(x, y) | 0xFF000000u;
            if (got != want && ++wrong <= 12) {
                ADD_FAILURE() << "stage " << stage << ", pixel (" << centre.x() << "," << centre.y()
                              << "): drew " << Hex(got) << ", the table gives " << Hex(want) << " ("
                              << (expected->shape ? expected->shape->name : "the window colour")
                              << "); nearest: " << NearestPart(centre);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the table at stage " << stage;
    // The model is not vacuous: every shape due shows, on pixels of its own.
    for (const Shape& s : kFigure) {
        if (stage >= s.stage)
            EXPECT_GT(sure[&s], 0) << s.name << " at stage " << stage;
        else
            EXPECT_EQ(sure.count(&s), 0u) << s.name << " at stage " << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GallowsFigure,
    testing::Values(FigureCase{1, 1}, FigureCase{2, 1}, FigureCase{3, 1}, FigureCase{4, 1},
                    FigureCase{5, 1}, FigureCase{6, 1}, FigureCase{7, 1}, FigureCase{8, 1},
                    FigureCase{9, 1}, FigureCase{10, 1}, FigureCase{kErase, 1}, FigureCase{10, 2},
                    FigureCase{kErase, 2}),
    [](const testing::TestParamInfo<FigureCase>& info) {
        return "Stage" + std::to_string(info.param.stage) +
               (info.param.ratio == 1 ? "" : "AtRatio" + std::to_string(int(info.param.ratio)));
    });

TEST_F(BoardTest, FigureUsesOnlyItsOwnColours) {
    for (int stage : {1, 5, 10, kErase}) {
        image_.fill(ColorOf(clMenu, canvas_.Palette()));
        DrawGallows(stage);
        // No blended edges: aliased shapes in exact colours.
        std::set<std::string> allowed = {Menu(), "#000000", "#ffffff", "#ffff00", "#ff0000"};
        if (stage == kErase)
            allowed = {Menu(), BtnFace()};
        for (const std::string& colour : Colours(Image()))
            EXPECT_TRUE(Contains(allowed, colour)) << colour << " at stage " << stage;
    }
}

// How wide the band of `colour` along `line` is, between the fractions `from`
// and `to` of its length: the pixels of that colour with their centres within
// `reach` of the line there, per pixel of its length. Exact for a line along
// an axis, within a fraction of a pixel for a slanted one.
double BandWidth(const QImage& image, QRgb colour, const QLineF& line, double from, double to,
                 double reach) {
    const QPointF along = line.unitVector().p2() - line.unitVector().p1();
    const double start = from * line.length();
    const double end = to * line.length();
    const QRectF area =
        QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
    int count = 0;
    for (int y = static_cast<int>(area.top()); y <= static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.left()); x <= static_cast<int>(area.right()); ++x) {
            const QPointF centre = QPointF(x + 0.5, y + 0.5) - line.p1();
            const double s = centre.x() * along.x() + centre.y() * along.y();
            const double d = std::abs(centre.x() * along.y() - centre.y() * along.x());
            if (s >= start && s < end && d <= reach && image.valid(x, y) &&
                (image.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u)) {
                ++count;
            }
        }
    }
    return count / (end - start);
}

// The part of each line of the figure that no other element touches, as
// fractions of its length: there the band of its colour is as wide as its pen.
struct ClearPart {
    const char* name;
    double from, to;
};

const ClearPart kClearParts[] = {
    {"post", 0.25, 0.9},
    {"base", 0.65, 0.95},
    {"beam", 0.6, 0.9},
    {"brace", 0.3, 0.7},
    {"rope", 0.2, 0.8},
    {"mouth", 0.2, 0.8},
    {"arm to the left", 0.5, 0.9},
    {"arm to the right", 0.5, 0.9},
    {"leg to the right", 0.3, 0.9},
    {"leg to the left", 0.3, 0.9},
};

TEST_F(BoardTest, EveryLineOfTheFigureHasItsPenWidth) {
    DrawGallows(10);
    const QImage& image = Image();
    int lines = 0;
    for (const Shape& s : kFigure) {
        if (s.kind != Shape::kLine)
            continue;
        const auto part =
            std::find_if(std::begin(kClearParts), std::end(kClearParts),
                         [&s](const ClearPart& p) { return s.name == std::string(p.name); });
        ASSERT_NE(part, std::end(kClearParts)) << s.name;
        ++lines;
        const QRgb colour = ColorOf(s.pen, canvas_.Palette()).rgb();
        EXPECT_NEAR(
            BandWidth(image, colour, QLineF(s.a, s.b), part->from, part->to, s.width / 2.0 + 1.5),
            s.width, 0.35)
            << s.name;
    }
    EXPECT_EQ(lines, static_cast<int>(std::size(kClearParts)));
}

TEST_F(BoardTest, StageOneWidensTheWindowAndTheEraseDoesNot) {
    DrawGallows(kErase);
    EXPECT_TRUE(widths_.empty());
    DrawGallows(1);
    EXPECT_EQ(widths_, std::vector<int>{417});
    DrawGallows(kErase);
    EXPECT_EQ(widths_.size(), 1u);
    DrawGallows(2);
    EXPECT_EQ(widths_, (std::vector<int>{417, 417}));
}

TEST_F(BoardTest, StageZeroDrawsNothingButWidens) {
    DrawGallows(0);
    EXPECT_EQ(widths_, std::vector<int>{417});
    EXPECT_EQ(Colours(Image()), std::set<std::string>{Menu()});
}

TEST_F(BoardTest, EraseAfterTheFullFigureLeavesButtonFaceWhereverTheFigureWas) {
    DrawGallows(10);
    const QImage full = Image().copy();
    DrawGallows(kErase);
    const QImage& erased = Image();
    // Every pixel the figure took is button face now, and every other pixel
    // is still the window colour: the marks are the figure's shape exactly.
    int marks = 0;
    int wrong = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const bool wasFigure = Hex(full.pixel(x, y)) != Menu();
            marks += wasFigure ? 1 : 0;
            const std::string now = Hex(erased.pixel(x, y));
            if (now != (wasFigure ? BtnFace() : Menu()) && ++wrong <= 12) {
                ADD_FAILURE() << "(" << x << "," << y << ") is " << now << ", the figure "
                              << (wasFigure ? "was" : "was not") << " there";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(marks, 2000);
    // A mark on the post beside the window colour between the legs.
    EXPECT_EQ(At(erased, 270, 120), BtnFace());
    EXPECT_EQ(At(erased, 338, 180), Menu());
}

QPalette MatchingPalette() {
    QPalette palette = DistinctPalette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    return palette;
}

class MatchingColoursBoard : public BoardTest {
  protected:
    MatchingColoursBoard() : BoardTest(MatchingPalette()) {}
};

TEST_F(MatchingColoursBoard, EraseIsCompleteWhereMenuAndButtonFaceAgree) {
    DrawGallows(10);
    DrawGallows(kErase);
    EXPECT_EQ(Colours(Image()), std::set<std::string>{Menu()});
}
TEST_F(BoardTest, GallowsLeavesTheSettingsOfItsLastElement) {
    DrawGallows(10);
    EXPECT_EQ(canvas_.Pen.Color, clRed);
    EXPECT_EQ(canvas_.Pen.Width, 6);
    EXPECT_EQ(canvas_.Brush.Color, clRed);
    DrawGallows(kErase);
    EXPECT_EQ(canvas_.Pen.Color, clBtnFace);
    EXPECT_EQ(canvas_.Brush.Color, clBtnFace);
    EXPECT_EQ(canvas_.Pen.Width, 6);
    DrawGallows(5);
    EXPECT_EQ(canvas_.Pen.Color, clBlack);  // eyes and mouth
    EXPECT_EQ(canvas_.Pen.Width, 2);
    EXPECT_EQ(canvas_.Brush.Color, clYellow);
}

// ---------------------------------------------------------------------------
// The word row and the miss column

// Slot p: text cell from (50 + 20p, 85); underline (50 + 20p, 100)-(65 + 20p, 100).
int SlotX(int p) {
    return 50 + 20 * p;
}
QRect SlotArea(int p) {
    return QRect(SlotX(p), 85, 16, 22);
}
QRect UnderlineArea(int p) {
    return QRect(SlotX(p) - 1, 98, 18, 4);
}
// Miss row r: text from (247, 24r - 24).
QRect MissArea(int r) {
    return QRect(247, 24 * r - 24, 16, 22);
}

TEST_F(BoardTest, BlankWordRowPaintsEveryCellButtonFace) {
    BlankWordRow();
    const QImage& image = Image();
    for (int p = 0; p < 21; ++p) {
        if (SlotX(p) + 2 >= kBoardWidth)
            break;
        EXPECT_EQ(At(image, SlotX(p) + 2, 95), BtnFace()) << "cell " << p;
    }
    EXPECT_EQ(At(image, 48, 95), Menu()) << "left of the first cell";
    EXPECT_EQ(At(image, 100, 83), Menu()) << "above the row";
    EXPECT_EQ(canvas_.Font.Color, clRed);
    EXPECT_EQ(canvas_.Font.Size, 15);
}

class WordLength : public BoardTest, public testing::WithParamInterface<int> {};

TEST_P(WordLength, UnderlinesOneSlotPerLetter) {
    const int length = GetParam();
    BlankWordRow();
    UnderlineSlots(length);
    const QImage& image = Image();
    for (int p = 0; p < 19; ++p) {
        const std::string expected = p < length ? "#000000" : BtnFace();
        for (int x : {SlotX(p) + 2, SlotX(p) + 7, SlotX(p) + 13}) {
            EXPECT_EQ(At(image, x, 100), expected) << "slot " << p << ", x " << x;
        }
        EXPECT_EQ(At(image, SlotX(p) + 18, 100), BtnFace()) << "the gap after slot " << p;
    }
    EXPECT_EQ(canvas_.Pen.Width, 2);
    EXPECT_EQ(canvas_.Pen.Color, clBlack);
    for (int p = 0; p < length; ++p) {
        EXPECT_NEAR(
            BandWidth(image, qRgb(0, 0, 0), QLineF(SlotX(p), 100, SlotX(p) + 15, 100), 0.2, 0.8, 3),
            2, 0.35)
            << "underline of slot " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, WordLength, testing::Values(0, 1, 19),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Length" + std::to_string(info.param);
                         });

TEST_F(BoardTest, TheLongestWordsLastSlotEndsAtX425) {
    BlankWordRow();
    UnderlineSlots(19);
    const QImage& image = Image();
    EXPECT_EQ(At(image, 411, 100), "#000000");
    EXPECT_EQ(At(image, 424, 100), "#000000");
    EXPECT_EQ(At(image, 428, 100), BtnFace());
}

TEST_F(BoardTest, ShowHitErasesTheUnderlineAndWritesTheLetterInRed) {
    BlankWordRow();
    UnderlineSlots(8);
    ShowHit(3, 0xE0);  // а
    const QImage& image = Image();
    const auto slot = ColoursIn(image, SlotArea(3));
    EXPECT_TRUE(Contains(slot, "#ff0000"));
    EXPECT_FALSE(Contains(ColoursIn(image, UnderlineArea(3)), "#000000")) << "underline erased";
    EXPECT_FALSE(Contains(ColoursIn(image, QRect(SlotX(3) - 2, 84, 20, 26)), "#000000"));
    EXPECT_EQ(At(image, SlotX(2) + 7, 100), "#000000") << "the slots beside keep theirs";
    EXPECT_EQ(At(image, SlotX(4) + 7, 100), "#000000");
    EXPECT_FALSE(Contains(ColoursIn(image, SlotArea(2)), "#ff0000"));
    EXPECT_FALSE(Contains(ColoursIn(image, SlotArea(4)), "#ff0000"));
    EXPECT_EQ(canvas_.Pen.Color, clBtnFace);
    EXPECT_EQ(canvas_.Pen.Width, 3);
}

TEST_F(BoardTest, ShowHitWritesTheLowercaseLetterOfItsByte) {
    ShowHit(0, 0xE6);  // ж
    const QImage hit = Image().copy();
    // The same letter through the canvas directly, as the board is meant to.
    image_.fill(ColorOf(clMenu, canvas_.Palette()));
    canvas_.Pen.Color = clBtnFace;
    canvas_.Pen.Width = 3;
    canvas_.MoveTo(50, 100);
    canvas_.LineTo(65, 100);
    canvas_.Font.Color = clRed;
    canvas_.Font.Size = 15;
    canvas_.Brush.Color = clBtnFace;
    canvas_.TextOut(50, 85, "\xE6");
    EXPECT_TRUE(Image() == hit);
    image_.fill(ColorOf(clMenu, canvas_.Palette()));
    canvas_.TextOut(50, 85, "\xC6");  // Ж looks different
    EXPECT_FALSE(Image() == hit);
}

TEST_F(BoardTest, ShowMissWritesBlackInItsRow) {
    BlankMissColumn(kFiveSpaces);
    for (int m = 1; m <= 9; ++m) {
        ShowMiss(m, static_cast<unsigned char>(0xE0 + m));
        const QImage& image = Image();
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(Contains(ColoursIn(image, MissArea(r)), "#000000"), r <= m)
                << "row " << r << " after miss " << m;
        }
    }
    EXPECT_EQ(canvas_.Font.Color, clBlack);
    EXPECT_EQ(canvas_.Pen.Width, 3);
    EXPECT_EQ(canvas_.Brush.Color, clBtnFace);
}

TEST_F(BoardTest, BlankingClearsHitsAndMisses) {
    BlankWordRow();
    UnderlineSlots(6);
    for (int p = 0; p < 6; ++p)
        ShowHit(p, 0xE8);  // и
    for (int m = 1; m <= 9; ++m)
        ShowMiss(m, 0xF8);  // ш
    BlankWordRow();
    BlankMissColumn(kSevenSpaces);
    const QImage& image = Image();
    EXPECT_EQ(ColoursIn(image, QRect(50, 85, 120, 22)), std::set<std::string>{BtnFace()});
    EXPECT_EQ(ColoursIn(image, QRect(247, 0, 16, 24 * 9)), std::set<std::string>{BtnFace()});
}

TEST_F(BoardTest, BlankMissColumnPaintsEveryRowButtonFace) {
    for (const char* blank : {kFiveSpaces, kSevenSpaces}) {
        image_.fill(ColorOf(clMenu, canvas_.Palette()));
        BlankMissColumn(blank);
        const QImage& image = Image();
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(At(image, 250, 24 * r - 20), BtnFace()) << "row " << r;
        EXPECT_EQ(At(image, 245, 10), Menu());
        EXPECT_EQ(canvas_.Font.Color, clBtnFace);
    }
}

TEST(BoardDetached, DrawsNothingAndLeavesTheWindowAloneWithoutACanvas) {
    int widenings = 0;
    int twinChanges = 0;
    AttachBoard(nullptr, [&widenings](int) { ++widenings; });
    WatchBoardTwin([&twinChanges] { ++twinChanges; });
    DrawGallows(1);
    DrawGallows(10);
    DrawGallows(kErase);
    BlankWordRow();
    UnderlineSlots(5);
    ShowHit(0, 0xE0);
    ShowMiss(1, 0xE0);
    BlankMissColumn(kFiveSpaces);
    EXPECT_EQ(BoardTwin(), QStringLiteral("слова нет"));
    WatchBoardTwin(nullptr);
    AttachBoard(nullptr, nullptr);
    EXPECT_EQ(widenings, 0);
    EXPECT_EQ(twinChanges, 0);
}

// ---------------------------------------------------------------------------
// The text twin

// Letters as the board gets them: code page 1251 bytes.
constexpr unsigned char kA = 0xE0, kB = 0xE1, kV = 0xE2, kK = 0xEA, kYa = 0xFF;

struct TwinStep {
    const char* what;
    std::function<void()> draw;
    const char* twin;  // after the step
};

// A round as round control draws it, one drawing call a step, then the next
// round start.
TEST_F(BoardTest, TwinFollowsEveryDrawingCallAndChangesOnlyWithThePicture) {
    const TwinStep steps[] = {
        {"round start: erase", [] { DrawGallows(kErase); }, "слова нет"},
        {"blank word row", [] { BlankWordRow(); }, "слова нет"},
        {"five slots", [] { UnderlineSlots(5); }, "слово из 5 букв: _ _ _ _ _; промахов нет"},
        {"blank misses", [] { BlankMissColumn(kFiveSpaces); },
         "слово из 5 букв: _ _ _ _ _; промахов нет"},
        {"hit at 0", [] { ShowHit(0, kK); }, "слово из 5 букв: к _ _ _ _; промахов нет"},
        {"hit at 3", [] { ShowHit(3, kK); }, "слово из 5 букв: к _ _ к _; промахов нет"},
        {"stage 1", [] { DrawGallows(1); }, "слово из 5 букв: к _ _ к _; промахи: 1 из 10"},
        {"miss row 1", [] { ShowMiss(1, kB); }, "слово из 5 букв: к _ _ к _; промахи: б (1 из 10)"},
        {"stage 2", [] { DrawGallows(2); }, "слово из 5 букв: к _ _ к _; промахи: б (2 из 10)"},
        {"miss row 2", [] { ShowMiss(2, kV); },
         "слово из 5 букв: к _ _ к _; промахи: б, в (2 из 10)"},
        {"hit at 4", [] { ShowHit(4, kA); }, "слово из 5 букв: к _ _ к а; промахи: б, в (2 из 10)"},
        {"the same hit again", [] { ShowHit(4, kA); },
         "слово из 5 букв: к _ _ к а; промахи: б, в (2 из 10)"},
        {"stage 3", [] { DrawGallows(3); }, "слово из 5 букв: к _ _ к а; промахи: б, в (3 из 10)"},
        {"я in miss row 3", [] { ShowMiss(3, kYa); },
         "слово из 5 букв: к _ _ к а; промахи: б, в, я (3 из 10)"},
        // A lower stage redraws part of the figure that stands: it stays whole.
        {"stage 2 over 3", [] { DrawGallows(2); },
         "слово из 5 букв: к _ _ к а; промахи: б, в, я (3 из 10)"},
        {"stage 0", [] { DrawGallows(0); },
         "слово из 5 букв: к _ _ к а; промахи: б, в, я (3 из 10)"},
        {"tenth miss, never written", [] { DrawGallows(10); },
         "слово из 5 букв: к _ _ к а; промахи: б, в, я (10 из 10)"},
        {"next round: erase", [] { DrawGallows(kErase); },
         "слово из 5 букв: к _ _ к а; промахи: б, в, я (0 из 10)"},
        {"blank word row", [] { BlankWordRow(); }, "слова нет; промахи: б, в, я (0 из 10)"},
        {"two slots", [] { UnderlineSlots(2); },
         "слово из 2 букв: _ _; промахи: б, в, я (0 из 10)"},
        {"blank misses", [] { BlankMissColumn(kSevenSpaces); },
         "слово из 2 букв: _ _; промахов нет"},
    };

    int changes = 0;
    WatchBoardTwin([&changes] { ++changes; });
    EXPECT_EQ(BoardTwin(), QStringLiteral("слова нет"));
    for (const TwinStep& step : steps) {
        const QImage before = Image().copy();
        const QString was = BoardTwin();
        const int changesBefore = changes;
        step.draw();
        const QString now = BoardTwin();
        EXPECT_EQ(now, QString::fromUtf8(step.twin)) << step.what;
        // The watcher hears of each change once, and of nothing else.
        EXPECT_EQ(changes - changesBefore, now != was ? 1 : 0) << step.what;
        if (now != was) {
            EXPECT_NE(Image(), before) << step.what << ": the twin changed, the picture did not";
        }
    }
    WatchBoardTwin(nullptr);
}

TEST_F(BoardTest, TwinCountsLettersWithTheRightPlural) {
    const std::pair<int, const char*> cases[] = {
        {1, "слово из 1 буквы: _"},
        {2, "слово из 2 букв: _ _"},
        {4, "слово из 4 букв: _ _ _ _"},
        {5, "слово из 5 букв: _ _ _ _ _"},
        {11, "слово из 11 букв: _ _ _ _ _ _ _ _ _ _ _"},
        {19, "слово из 19 букв: _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"},
        {21, "слово из 21 буквы: _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"},
    };
    for (const auto& [length, word] : cases) {
        BlankWordRow();
        UnderlineSlots(length);
        EXPECT_EQ(BoardTwin(), QString::fromUtf8(word) + QStringLiteral("; промахов нет"))
            << length;
    }
    // Nothing is drawn for an empty word, and the twin says so.
    BlankWordRow();
    UnderlineSlots(0);
    EXPECT_EQ(BoardTwin(), QStringLiteral("слова нет"));
}

TEST_F(BoardTest, AttachingAFreshCanvasStartsAnEmptyTwinWithoutTellingTheWatcher) {
    UnderlineSlots(3);
    DrawGallows(1);
    ShowMiss(1, kB);
    ASSERT_EQ(BoardTwin(), QStringLiteral("слово из 3 букв: _ _ _; промахи: б (1 из 10)"));
    int changes = 0;
    WatchBoardTwin([&changes] { ++changes; });
    QImage other = NewCanvasImage(kBoardWidth, kBoardHeight, 1, ColorOf(clMenu, DistinctPalette()));
    TCanvas otherCanvas(&other, WindowFont(11), DistinctPalette());
    AttachBoard(&otherCanvas, nullptr);
    EXPECT_EQ(BoardTwin(), QStringLiteral("слова нет"));
    EXPECT_EQ(changes, 0);
    WatchBoardTwin(nullptr);
    AttachBoard(&canvas_, nullptr);
}

}  // namespace
