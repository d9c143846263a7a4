// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, from its resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <array>

// A PNG from the resources, read by Qt's own PNG reader. Left to guess the
// format, Qt would load every image plugin first: a cost at every start.
QPixmap Picture(const QString& name);

// The screen densities each glyph is drawn for, and the suffix of its file
// for each: "hand@2x.png" is the hand drawn at 32 x 32 for a ratio of 2.
// data/icons/make-pictures.py draws the same list.
struct TGlyphDensity {
    qreal ratio;
    const char* suffix;
};
inline constexpr std::array<TGlyphDensity, 4> kGlyphDensities{{
    {1.0, ""},
    {1.5, "@1.5x"},
    {2.0, "@2x"},
    {3.0, "@3x"},
}};

// A glyph with its normal and disabled images, "name.png" and
// "name-disabled.png", each also at every density above, so that the icon
// never has to be scaled (and blurred) on a high-density screen. Each image is
// read when it is first shown.
QIcon Glyph(const QString& name);
