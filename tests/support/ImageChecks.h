// SPDX-License-Identifier: GPL-3.0-or-later
// Reading images in tests, at any device pixel ratio: colours as "#rrggbb"
// text, so that a failed comparison says what was found; points are logical
// pixels.
#pragma once

#include "Graphics.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

inline std::string Hex(QRgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return text;
}
inline std::string Hex(const QColor& color) {
    return Hex(color.rgb());
}
inline std::string Hex(TColor color, const QPalette& palette) {
    return Hex(ColorOf(color, palette));
}

// The colour of the device pixel in the middle of logical pixel (x, y),
// opaque.
inline QRgb LogicalRgb(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(static_cast<int>(std::floor((x + 0.5) * ratio)),
                       static_cast<int>(std::floor((y + 0.5) * ratio))) |
           0xFF000000u;
}
inline std::string At(const QImage& image, int x, int y) {
    return Hex(LogicalRgb(image, x, y));
}

// Every colour of the device pixels under the logical rectangle `area`
// (clipped to the image).
inline std::set<std::string> ColoursIn(const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    const QRect device =
        QRect(static_cast<int>(area.left() * ratio), static_cast<int>(area.top() * ratio),
              static_cast<int>(area.width() * ratio), static_cast<int>(area.height() * ratio))
            .intersected(image.rect());
    std::set<std::string> colours;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            colours.insert(Hex(image.pixel(x, y)));
    }
    return colours;
}
inline std::set<std::string> Colours(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return ColoursIn(image, QRect(0, 0, static_cast<int>(image.width() / ratio),
                                  static_cast<int>(image.height() / ratio)));
}
inline bool Contains(const std::set<std::string>& colours, const std::string& colour) {
    return colours.count(colour) != 0;
}

// A palette in which every system colour differs from the others and from the
// fixed colours, so that each shows which one was used.
inline QPalette DistinctPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(240, 240, 240));   // clMenu
    palette.setColor(QPalette::Button, QColor(212, 208, 200));   // clBtnFace
    palette.setColor(QPalette::WindowText, QColor(10, 20, 30));  // clWindowText
    return palette;
}
