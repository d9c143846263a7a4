// SPDX-License-Identifier: GPL-3.0-or-later
// A small stand-in for the drawing services the game was designed around: a
// canvas with a pen, a brush, a font and a pen position, drawing into a
// retained image; named colours including the system ones; and the one
// conversion from code page 1251 to Unicode.
#pragma once

#include "CodePage1251.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// 0x00RRGGBB for fixed colours; system colours carry kSystemColorFlag and an
// index, and are looked up in the canvas palette when drawn.
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clOlive = 0x808000;
inline constexpr TColor clBtnFace = kSystemColorFlag | 1;     // QPalette::Button
inline constexpr TColor clMenu = kSystemColorFlag | 2;        // QPalette::Window
inline constexpr TColor clWindowText = kSystemColorFlag | 3;  // QPalette::WindowText

// The colour `color` stands for under `palette`. An unknown system colour
// index gives black.
QColor ColorOf(TColor color, const QPalette& palette);

// Code page 1251 bytes as Unicode through Cp1251ToUnicode (CodePage1251.h).
// A CR LF pair (or a lone CR or LF) stays as it is.
QString FromCp1251(std::string_view bytes);

// Font sizes are points at the classic 96 dots per inch, so size 15 is a
// 20-pixel font whatever the screen. Rounded to the nearest pixel (8 -> 11).
int PixelsForPoints(int points);

// A blank image for a canvas: `width` x `height` logical pixels at
// `devicePixelRatio` (so width * ratio device pixels across), filled with
// `fill`.
QImage NewCanvasImage(int width, int height, qreal devicePixelRatio, const QColor& fill);

class TCanvas {
  public:
    struct TPen {
        TColor Color = clBlack;
        int Width = 1;
    };
    struct TBrush {
        TColor Color = clWhite;
    };
    struct TFont {
        TColor Color = clWindowText;
        int Size = 8;  // points
    };

    // Draws into `image`, which the owner keeps (nullptr: draws nowhere).
    // `face` gives the font family; `palette` resolves the system
    // colours. Coordinates are logical pixels: an image with a device pixel
    // ratio of 2 gets every shape at twice the size in device pixels.
    TCanvas(QImage* image, QFont face, QPalette palette);
    ~TCanvas();  // flushes
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Called when drawing starts on an image that was flushed (or never drawn
    // on): the image is about to change. A window schedules its repaint here
    // (QWidget::update) and calls Flush() in its paint event before drawing
    // the image. Called once per flush cycle, not once per operation.
    std::function<void()> OnChange;

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), which becomes the pen position.
    // Wide lines have round ends.
    void LineTo(int x, int y);
    // An ellipse inside the box of the two opposite corners, outlined with the
    // pen and filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Code page 1251 text with its top-left corner at (x, y), in the font
    // colour on an opaque background of the brush colour.
    void TextOut(int x, int y, std::string_view text);

    // Ends any drawing in progress so that the image can be read or shown.
    // Drawing afterwards simply begins again.
    void Flush();

    // The image drawn into, flushed, so that it can be read at once.
    const QImage* Image();

    const QPalette& Palette() const { return palette_; }

  private:
    // False when there is nothing to draw into.
    bool Begin();
    void ApplyPen(const QColor& color, int width);
    void ApplyBrush(const QColor& color);
    void ApplyTextFont();

    QImage* image_;
    QFont face_;
    QPalette palette_;
    std::unique_ptr<QPainter> painter_;
    int penX_ = 0;
    int penY_ = 0;

    // What the open painter holds, so that unchanged settings are not set
    // again on every call. Only meaningful while the painter is active.
    bool qtPenSet_ = false;
    QColor qtPenColor_;
    int qtPenWidth_ = 0;
    bool qtBrushSet_ = false;
    QColor qtBrushColor_;
    bool qtFontSet_ = false;

    // The text font for the last Font.Size asked for, and its metrics.
    int textFontSize_ = 0;
    QFont textFont_;
    std::optional<QFontMetrics> textMetrics_;
};

// The window font: "MS Sans Serif" where it exists, else the nearest sans face,
// at the given pixel height.
QFont WindowFont(int pixelHeight, bool italic = false);
