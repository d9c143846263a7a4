// SPDX-License-Identifier: GPL-3.0-or-later
#include "Graphics.h"

#include <QPen>

#include <algorithm>
#include <utility>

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

QString FromCp1251(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(Cp1251ToUnicode(static_cast<unsigned char>(c)));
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
