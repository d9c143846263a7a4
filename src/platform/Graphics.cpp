#include "Graphics.h"

#include <QPen>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Code page 1251 as Windows defines it. The lower half is ASCII (control
// bytes included, so CR and LF pass unchanged); 0xC0-0xFF are А-я in order.
// 0x98 is the one byte the code page leaves unassigned. Windows' own
// conversion (its best-fit table) passes it through as U+0098, a C1 control
// that no font draws; here it becomes U+FFFD, the replacement character, so
// that a stray 0x98 shows as what it is.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80
    u'\u0402',
    u'\u0403',
    u'\u201A',
    u'\u0453',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    u'\u20AC',
    u'\u2030',
    u'\u0409',
    u'\u2039',
    u'\u040A',
    u'\u040C',
    u'\u040B',
    u'\u040F',
    // 0x90
    u'\u0452',
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    u'\uFFFD',
    u'\u2122',
    u'\u0459',
    u'\u203A',
    u'\u045A',
    u'\u045C',
    u'\u045B',
    u'\u045F',
    // 0xA0
    u'\u00A0',
    u'\u040E',
    u'\u045E',
    u'\u0408',
    u'\u00A4',
    u'\u0490',
    u'\u00A6',
    u'\u00A7',
    u'\u0401',
    u'\u00A9',
    u'\u0404',
    u'\u00AB',
    u'\u00AC',
    u'\u00AD',
    u'\u00AE',
    u'\u0407',
    // 0xB0
    u'\u00B0',
    u'\u00B1',
    u'\u0406',
    u'\u0456',
    u'\u0491',
    u'\u00B5',
    u'\u00B6',
    u'\u00B7',
    u'\u0451',
    u'\u2116',
    u'\u0454',
    u'\u00BB',
    u'\u0458',
    u'\u0405',
    u'\u0455',
    u'\u0457',
    // 0xC0 А..П
    u'\u0410',
    u'\u0411',
    u'\u0412',
    u'\u0413',
    u'\u0414',
    u'\u0415',
    u'\u0416',
    u'\u0417',
    u'\u0418',
    u'\u0419',
    u'\u041A',
    u'\u041B',
    u'\u041C',
    u'\u041D',
    u'\u041E',
    u'\u041F',
    // 0xD0 Р..Я
    u'\u0420',
    u'\u0421',
    u'\u0422',
    u'\u0423',
    u'\u0424',
    u'\u0425',
    u'\u0426',
    u'\u0427',
    u'\u0428',
    u'\u0429',
    u'\u042A',
    u'\u042B',
    u'\u042C',
    u'\u042D',
    u'\u042E',
    u'\u042F',
    // 0xE0 а..п
    u'\u0430',
    u'\u0431',
    u'\u0432',
    u'\u0433',
    u'\u0434',
    u'\u0435',
    u'\u0436',
    u'\u0437',
    u'\u0438',
    u'\u0439',
    u'\u043A',
    u'\u043B',
    u'\u043C',
    u'\u043D',
    u'\u043E',
    u'\u043F',
    // 0xF0 р..я
    u'\u0440',
    u'\u0441',
    u'\u0442',
    u'\u0443',
    u'\u0444',
    u'\u0445',
    u'\u0446',
    u'\u0447',
    u'\u0448',
    u'\u0449',
    u'\u044A',
    u'\u044B',
    u'\u044C',
    u'\u044D',
    u'\u044E',
    u'\u044F',
};

constexpr std::array<char16_t, 256> MakeCp1251Table() {
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 128; ++i)
        table[i] = static_cast<char16_t>(i);
    for (int i = 0; i < 128; ++i)
        table[128 + i] = kUpperHalf[i];
    return table;
}

constexpr std::array<char16_t, 256> kCp1251 = MakeCp1251Table();

static_assert(kCp1251[0xC0] == u'\u0410' && kCp1251[0xFF] == u'\u044F');
static_assert(kCp1251[0xA8] == u'\u0401' && kCp1251[0xB8] == u'\u0451');

}  // namespace

QColor ColorOf(TColor color, const QPalette& palette) {
    if (color & kSystemColorFlag) {
        switch (color) {
            case clBtnFace:
                return palette.color(QPalette::Button);
            case clMenu:
                return palette.color(QPalette::Window);
            case clWindowText:
                return palette.color(QPalette::WindowText);
            default:
                return QColor(0, 0, 0);
        }
    }
    return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>(color & 0xFF));
}

char16_t Cp1251ToUnicode(unsigned char byte) {
    return kCp1251[byte];
}

QString FromCp1251(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(kCp1251[static_cast<unsigned char>(c)]);
    return text;
}

int PixelsForPoints(int points) {
    // points * 96 / 72 = points * 4 / 3, to the nearest integer (a third is
    // never a half, so there are no ties).
    if (points < 0)
        return -PixelsForPoints(-points);
    return (points * 4 + 1) / 3;
}

QImage NewCanvasImage(int width, int height, qreal devicePixelRatio, const QColor& fill) {
    QImage image(qRound(width * devicePixelRatio), qRound(height * devicePixelRatio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(fill);
    return image;
}

QFont WindowFont(int pixelHeight, bool italic) {
    // Where the face is missing, the font matcher falls back to the nearest
    // face of the style hint. Matching waits until the font is first used, so
    // asking for the face costs nothing at start-up.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setItalic(italic);
    return font;
}

// ---------------------------------------------------------------------------

TCanvas::TCanvas(QImage* image, QFont face, QPalette palette)
    : image_(image),
      face_(std::move(face)),
      palette_(std::move(palette)),
      painter_(std::make_unique<QPainter>()) {}

TCanvas::~TCanvas() {
    Flush();
}

void TCanvas::Flush() {
    if (painter_->isActive())
        painter_->end();
}

const QImage* TCanvas::Image() {
    Flush();
    return image_;
}

bool TCanvas::Begin() {
    if (painter_->isActive())
        return true;
    if (image_ == nullptr || image_->isNull())
        return false;
    if (!painter_->begin(image_))
        return false;
    // Aliased drawing throughout: the board's colours are exact.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    qtPenSet_ = false;
    qtBrushSet_ = false;
    qtFontSet_ = false;
    if (OnChange)
        OnChange();
    return true;
}

void TCanvas::ApplyPen(const QColor& color, int width) {
    if (width < 1)
        width = 1;
    if (qtPenSet_ && qtPenWidth_ == width && qtPenColor_ == color)
        return;
    painter_->setPen(QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    qtPenSet_ = true;
    qtPenColor_ = color;
    qtPenWidth_ = width;
}

void TCanvas::ApplyBrush(const QColor& color) {
    if (qtBrushSet_ && qtBrushColor_ == color)
        return;
    painter_->setBrush(QBrush(color));
    qtBrushSet_ = true;
    qtBrushColor_ = color;
}

void TCanvas::ApplyTextFont() {
    if (!textMetrics_ || textFontSize_ != Font.Size) {
        textFontSize_ = Font.Size;
        textFont_ = face_;
        const int pixels = PixelsForPoints(Font.Size);
        textFont_.setPixelSize(pixels > 0 ? pixels : 1);
        textFont_.setStyleStrategy(QFont::NoAntialias);
        textMetrics_.emplace(textFont_);
        qtFontSet_ = false;
    }
    if (!qtFontSet_) {
        painter_->setFont(textFont_);
        qtFontSet_ = true;
    }
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    if (Begin()) {
        ApplyPen(ColorOf(Pen.Color, palette_), Pen.Width);
        painter_->drawLine(penX_, penY_, x, y);
    }
    penX_ = x;
    penY_ = y;
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!Begin())
        return;
    // The box is normalised, so any two opposite corners give the same shape.
    // As with classic GDI ellipses, the box's right and bottom edges are
    // excluded: the ellipse is inscribed in the pixel area [left, right) x
    // [top, bottom), its fill covering pixels left..right-1; the pen straddles
    // that outline, so a wide pen reaches half its width beyond it.
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    ApplyPen(ColorOf(Pen.Color, palette_), Pen.Width);
    ApplyBrush(ColorOf(Brush.Color, palette_));
    painter_->drawEllipse(QRectF(left, top, right - left, bottom - top));
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    if (!Begin())
        return;
    ApplyTextFont();
    const QString unicode = FromCp1251(text);
    const QFontMetrics& metrics = *textMetrics_;
    // The opaque background: the text's advance width by the font's line
    // height, from the top-left corner.
    const QRect cell(x, y, metrics.horizontalAdvance(unicode), metrics.height());
    painter_->fillRect(cell, ColorOf(Brush.Color, palette_));
    ApplyPen(ColorOf(Font.Color, palette_), 1);
    painter_->drawText(x, y + metrics.ascent(), unicode);
}
