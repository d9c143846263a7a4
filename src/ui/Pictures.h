// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, from its resources.
#pragma once

// kGlyphDensities, the screen densities each glyph is drawn for and the
// suffix of its file for each ("hand@2x.png" is the hand drawn at 32 x 32 for
// a ratio of 2), made from src/ui/glyphs/densities.txt.
#include "GlyphDensities.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// A PNG from the resources, read by Qt's own PNG reader. Left to guess the
// format, Qt would load every image plugin first: a cost at every start.
QPixmap Picture(const QString& name);

// A glyph with its normal and disabled images, "name.png" and
// "name-disabled.png", each also at every density above, so that the icon
// never has to be scaled (and blurred) on a high-density screen. Each image is
// read when it is first shown.
QIcon Glyph(const QString& name);
